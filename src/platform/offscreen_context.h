#pragma once
// An OpenGL compatibility-profile context that needs no display: EGL on Mesa's
// surfaceless platform (a pbuffer on the default display as a fallback),
// drawing into a framebuffer object of RGBA8 colour and 24-bit depth.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmora {

class OffscreenContext {
 public:
  // Gives the address of a GL entry point by name; the renderer takes it.
  using ProcLoader = std::function<void*(const char*)>;

  // Makes the context current on this thread. Throws std::runtime_error
  // saying what failed.
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  ProcLoader Loader() const;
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
