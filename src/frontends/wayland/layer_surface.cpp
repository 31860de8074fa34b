#include "layer_surface.h"

#include <wayland-client.h>
#include <wayland-egl.h>

#include "egl_context.h"
#include "layer_shell_protocol.h"

namespace velmora {

namespace {

constexpr char kNamespace[] = "velmora";

}  // namespace

LayerSurface::LayerSurface(wl_compositor* compositor, zwlr_layer_shell_v1* shell, wl_output* output, int scale,
                           SurfaceLayer layer, bool takesKeyboard, EglContext& egl, DrawFrame draw)
    : compositor_(compositor), egl_(egl), draw_(std::move(draw)) {
  static const zwlr_layer_surface_v1_listener listener = {.configure = Configure, .closed = Close};
  const bool overlay = layer != SurfaceLayer::Background;
  surface_ = wl_compositor_create_surface(compositor);
  layer_ = zwlr_layer_shell_v1_get_layer_surface(
      shell, surface_, output, overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND,
      kNamespace);
  zwlr_layer_surface_v1_add_listener(layer_, &listener, this);
  SetScale(scale);
  // Size 0 x 0 anchored at every edge: the compositor gives the whole output,
  // and -1 keeps panels' exclusive zones from shrinking it.
  zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_size(layer_, 0, 0);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, takesKeyboard ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                            : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  // The first commit, without a buffer, asks for the first configure.
  wl_surface_commit(surface_);
}

LayerSurface::~LayerSurface() {
  if (frame_callback_) wl_callback_destroy(frame_callback_);
  if (egl_surface_ != EGL_NO_SURFACE) egl_.DestroySurface(egl_surface_);
  if (window_) wl_egl_window_destroy(window_);
  zwlr_layer_surface_v1_destroy(layer_);
  wl_surface_destroy(surface_);
}

void LayerSurface::MarkStale() {
  stale_ = true;
  DrawIfDue();
}

void LayerSurface::SetScale(int scale) {
  // A compositor too old to take a buffer scale gets surface pixels.
  if (scale == scale_ || wl_surface_get_version(surface_) < WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) return;
  scale_ = scale;
  // Comes into force with the next frame's buffer, made at the new size.
  wl_surface_set_buffer_scale(surface_, scale_);
  if (window_) FitWindow();
}

void LayerSurface::Configure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                             std::uint32_t height) {
  auto* self = static_cast<LayerSurface*>(data);
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  self->width_ = static_cast<int>(width);
  self->height_ = static_cast<int>(height);
  if (self->width_ <= 0 || self->height_ <= 0) return;
  // Every pixel opaque: the compositor need not draw what lies beneath.
  wl_region* opaque = wl_compositor_create_region(self->compositor_);
  wl_region_add(opaque, 0, 0, self->width_, self->height_);
  wl_surface_set_opaque_region(self->surface_, opaque);
  wl_region_destroy(opaque);
  self->FitWindow();
}

void LayerSurface::FitWindow() {
  const int width = width_ * scale_, height = height_ * scale_;
  if (window_) {
    wl_egl_window_resize(window_, width, height, 0, 0);
  } else {
    window_ = wl_egl_window_create(surface_, width, height);
    egl_surface_ = egl_.CreateSurface(window_);
  }
  // A new size is drawn at once, whatever frame is on its way.
  if (frame_callback_) {
    wl_callback_destroy(frame_callback_);
    frame_callback_ = nullptr;
  }
  MarkStale();
}

void LayerSurface::Close(void* data, zwlr_layer_surface_v1*) { static_cast<LayerSurface*>(data)->closed_ = true; }

void LayerSurface::FrameDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<LayerSurface*>(data);
  wl_callback_destroy(callback);
  self->frame_callback_ = nullptr;
  self->DrawIfDue();
}

void LayerSurface::DrawIfDue() {
  if (!stale_ || closed_ || frame_callback_ || egl_surface_ == EGL_NO_SURFACE) return;
  if (!egl_.MakeCurrent(egl_surface_)) return;
  draw_(width_ * scale_, height_ * scale_);
  static const wl_callback_listener frameListener = {.done = FrameDone};
  // Asked before the swap, which commits: the callback belongs to this frame.
  frame_callback_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frame_callback_, &frameListener, this);
  egl_.Swap(egl_surface_);
  stale_ = false;
}

}  // namespace velmora
