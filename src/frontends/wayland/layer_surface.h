#pragma once
// One output's layer-shell surface, covering the whole output, and the EGL
// window surface drawn into it at the output's own pixels (its size times the
// output's scale), so that a high-density output shows a sharp scene. It draws
// once the compositor has told it its size, and again whenever it is stale and
// the compositor has shown its last frame (the frame callback): never more
// often than the output refreshes.

#include <EGL/egl.h>

#include <cstdint>
#include <functional>

#include "command_line.h"

struct wl_callback;
struct wl_compositor;
struct wl_egl_window;
struct wl_output;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace velmora {

class EglContext;

class LayerSurface {
 public:
  // Draws one frame into the current context's back buffer, width x height pixels.
  using DrawFrame = std::function<void(int width, int height)>;

  // layer is Overlay or Background; takesKeyboard gives the surface the
  // keyboard, or leaves it to others; scale is the output's.
  LayerSurface(wl_compositor* compositor, zwlr_layer_shell_v1* shell, wl_output* output, int scale,
               SurfaceLayer layer, bool takesKeyboard, EglContext& egl, DrawFrame draw);
  ~LayerSurface();
  LayerSurface(const LayerSurface&) = delete;
  LayerSurface& operator=(const LayerSurface&) = delete;

  // The scene changed: a frame is drawn now or when the last one has been shown.
  void MarkStale();
  // The output's scale changed: the next frame is drawn at the new density.
  void SetScale(int scale);
  // The compositor took the surface away (its output went): nothing more is drawn.
  bool Closed() const { return closed_; }

 private:
  static void Configure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                        std::uint32_t height);
  static void Close(void* data, zwlr_layer_surface_v1* layer);
  static void FrameDone(void* data, wl_callback* callback, std::uint32_t time);
  void DrawIfDue();
  // The EGL window at the surface's size in buffer pixels, drawn at once.
  void FitWindow();

  wl_compositor* compositor_;
  EglContext& egl_;
  DrawFrame draw_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  wl_egl_window* window_ = nullptr;
  EGLSurface egl_surface_ = EGL_NO_SURFACE;
  wl_callback* frame_callback_ = nullptr;  // a frame shown, not yet on the output
  int width_ = 0;  // surface pixels, from the last configure
  int height_ = 0;
  int scale_ = 1;  // buffer pixels a surface pixel across
  bool stale_ = true;
  bool closed_ = false;
};

}  // namespace velmora
