#pragma once
// One offscreen GL context for every test of a suite, and helpers to read the
// picture back. Needs no display: EGL surfaceless on Mesa.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "gl_renderer.h"
#include "offscreen_context.h"

namespace velmora::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A picture read back from GL: RGBA, top row first.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // x from the left, y from the top, in pixels.
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

class RenderTest : public ::testing::Test {
 protected:
  // A machine without an EGL driver cannot run these tests: each of them is
  // skipped, saying why, rather than failing on a missing context.
  static void SetUpTestSuite() {
    try {
      context_ = std::make_unique<OffscreenContext>(64, 64);
      renderer_ = std::make_unique<GlRenderer>(context_->Loader());
    } catch (const std::exception& e) {
      renderer_.reset();
      context_.reset();
      no_context_reason_ = e.what();
    }
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    context_.reset();
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no offscreen OpenGL context: " << no_context_reason_;
    renderer_->SetPlain(false);
  }

  GlRenderer& renderer() { return *renderer_; }

  Frame Draw(const Scene& scene, const Camera& camera, int width, int height, Color4 background = {0, 0, 0, 1}) {
    if (context_->width() != width || context_->height() != height) context_->Resize(width, height);
    renderer_->Render(scene, camera, width, height, background);
    return {width, height, context_->ReadPixels()};
  }

  static inline std::unique_ptr<OffscreenContext> context_;
  static inline std::unique_ptr<GlRenderer> renderer_;
  static inline std::string no_context_reason_;
};

// Pixels in which two pictures of the same size differ.
inline int DifferingPixels(const Frame& a, const Frame& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
  return n;
}

}  // namespace velmora::test
