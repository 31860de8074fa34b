#include "egl_context.h"

#include <EGL/eglext.h>
#include <GL/gl.h>
#include <wayland-egl.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

[[noreturn]] void Fail(const std::string& step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  throw std::runtime_error("EGL on Wayland: " + step + " (EGL error " + code + ")");
}

}  // namespace

EglContext::EglContext(wl_display* display) {
  display_ = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr);
  if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) Fail("no display");
  if (!eglBindAPI(EGL_OPENGL_API)) Fail("desktop OpenGL is not offered");
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_RED_SIZE,     8,              EGL_GREEN_SIZE,      8,
                                  EGL_BLUE_SIZE,    8,              EGL_ALPHA_SIZE,      0,
                                  EGL_DEPTH_SIZE,   24,             EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display_, configAttribs, &config_, 1, &count) || count < 1) Fail("no window configuration");
  // No profile asked for: a desktop context is a compatibility one.
  context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, nullptr);
  if (context_ == EGL_NO_CONTEXT) Fail("no context");
}

EglContext::~EglContext() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

EGLSurface EglContext::CreateSurface(wl_egl_window* window) {
  return eglCreatePlatformWindowSurface(display_, config_, window, nullptr);
}

void EglContext::DestroySurface(EGLSurface surface) {
  if (eglGetCurrentSurface(EGL_DRAW) == surface)
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(display_, surface);
}

bool EglContext::MakeCurrent(EGLSurface surface) {
  if (!eglMakeCurrent(display_, surface, surface, context_)) return false;
  // Per surface: the interval belongs to the surface current when it is set.
  if (surface != EGL_NO_SURFACE) eglSwapInterval(display_, 0);
  return true;
}

void EglContext::Swap(EGLSurface surface) { eglSwapBuffers(display_, surface); }

int EglContext::LargestTextureSide() {
  // Through EGL, as the renderer takes every entry point: no GL library is linked.
  using GetIntegerv = void (*)(GLenum, GLint*);
  const auto getIntegerv = reinterpret_cast<GetIntegerv>(ProcAddress("glGetIntegerv"));
  GLint side = 0;
  if (getIntegerv && MakeCurrent(EGL_NO_SURFACE)) getIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side;
}

void* EglContext::ProcAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

}  // namespace velmora
