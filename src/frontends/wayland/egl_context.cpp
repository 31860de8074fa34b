#include "egl_context.h"

#include <EGL/eglext.h>
#include <GL/gl.h>
#include <wayland-egl.h>

namespace velmora {

EglContext::EglContext(wl_display* display) {
  if (!egl_.Open(eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr))) egl_.Fail("no display");
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_RED_SIZE,     8,              EGL_GREEN_SIZE,      8,
                                  EGL_BLUE_SIZE,    8,              EGL_ALPHA_SIZE,      0,
                                  EGL_DEPTH_SIZE,   24,             EGL_NONE};
  // No profile asked for: a desktop context is a compatibility one.
  egl_.MakeContext(configAttribs, "no window configuration", nullptr, "no context");
}

EGLSurface EglContext::CreateSurface(wl_egl_window* window) {
  return eglCreatePlatformWindowSurface(egl_.display(), egl_.config(), window, nullptr);
}

void EglContext::DestroySurface(EGLSurface surface) { egl_.DestroySurface(surface); }

bool EglContext::MakeCurrent(EGLSurface surface) {
  if (!egl_.MakeCurrent(surface)) return false;
  // Per surface: the interval belongs to the surface current when it is set.
  if (surface != EGL_NO_SURFACE) eglSwapInterval(egl_.display(), 0);
  return true;
}

void EglContext::Swap(EGLSurface surface) { eglSwapBuffers(egl_.display(), surface); }

int EglContext::LargestTextureSide() {
  // Through EGL, as the renderer takes every entry point: no GL library is linked.
  using GetIntegerv = void (*)(GLenum, GLint*);
  const auto getIntegerv = reinterpret_cast<GetIntegerv>(ProcAddress("glGetIntegerv"));
  GLint side = 0;
  if (getIntegerv && MakeCurrent(EGL_NO_SURFACE)) getIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side;
}

void* EglContext::ProcAddress(const char* name) { return EglOpenGl::ProcAddress(name); }

}  // namespace velmora
