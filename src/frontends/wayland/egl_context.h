#pragma once
// One desktop OpenGL context (compatibility profile, for the renderer's fixed
// function pipeline) on a Wayland connection, shared by the surfaces of every
// output: each draws with it current on its own window surface.

#include <EGL/egl.h>

#include "egl_opengl.h"

struct wl_display;
struct wl_egl_window;

namespace velmora {

class EglContext {
 public:
  // Throws std::runtime_error naming the step that failed.
  explicit EglContext(wl_display* display);
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // An opaque surface (no alpha) with a 24-bit depth buffer; EGL_NO_SURFACE on failure.
  EGLSurface CreateSurface(wl_egl_window* window);
  void DestroySurface(EGLSurface surface);
  // With EGL_NO_SURFACE: current without drawing anywhere, to ask the driver
  // or free GL objects.
  bool MakeCurrent(EGLSurface surface);
  // Shows the back buffer without waiting for the vertical retrace; the
  // caller paces frames by the compositor's frame callbacks.
  void Swap(EGLSurface surface);
  // The largest texture side the driver takes, in texels.
  int LargestTextureSide();

  static void* ProcAddress(const char* name);

 private:
  EglOpenGl egl_{"EGL on Wayland"};
};

}  // namespace velmora
