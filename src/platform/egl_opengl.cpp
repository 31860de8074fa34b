#include "egl_opengl.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace velmora {

EglOpenGl::EglOpenGl(std::string user) : user_(std::move(user)) {}

EglOpenGl::~EglOpenGl() {
  if (display_ == EGL_NO_DISPLAY) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

bool EglOpenGl::Open(EGLDisplay display) {
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
  display_ = display;
  return true;
}

void EglOpenGl::MakeContext(const EGLint* configAttribs, const char* noConfig, const EGLint* contextAttribs,
                            const char* noContext) {
  if (!eglBindAPI(EGL_OPENGL_API)) Fail("desktop OpenGL is not offered");
  EGLint count = 0;
  if (!eglChooseConfig(display_, configAttribs, &config_, 1, &count) || count < 1) Fail(noConfig);
  context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttribs);
  if (context_ == EGL_NO_CONTEXT) Fail(noContext);
}

void EglOpenGl::Fail(const std::string& step) const {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  throw std::runtime_error(user_ + ": " + step + " (EGL error " + code + ")");
}

bool EglOpenGl::MakeCurrent(EGLSurface surface) {
  return eglMakeCurrent(display_, surface, surface, context_) == EGL_TRUE;
}

void EglOpenGl::DestroySurface(EGLSurface surface) {
  if (eglGetCurrentSurface(EGL_DRAW) == surface)
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(display_, surface);
}

void* EglOpenGl::ProcAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

}  // namespace velmora
