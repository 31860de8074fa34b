#pragma once
// An OpenGL compatibility-profile context that needs no display: EGL on Mesa's
// surfaceless platform (a pbuffer on the default display as a fallback),
// drawing into a framebuffer object of RGBA8 colour and 24-bit depth.

#include <cstdint>
#include <memory>
#include <vector>

#include "gl_renderer.h"

namespace velmora {

class OffscreenContext {
 public:
  // Makes the context current on this thread. Throws std::runtime_error
  // saying what failed.
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  GlRenderer::ProcLoader Loader() const;
  int width() const { return width_; }
  int height() const { return height_; }
  // A new framebuffer of this size; the old picture is gone.
  void Resize(int width, int height);
  // Waits for drawing to end; RGBA, top row first.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  struct Egl;
  std::unique_ptr<Egl> egl_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace velmora
