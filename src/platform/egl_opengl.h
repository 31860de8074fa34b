#pragma once
// A desktop OpenGL context made through EGL, for the renderer's fixed-function
// pipeline: the display initialised, the API bound, a config chosen, the
// context made, and all of it released together. Its users differ only in the
// display they open (surfaceless or default offscreen, a Wayland connection)
// and the surfaces they ask the config for.

#include <EGL/egl.h>

#include <string>

namespace velmora {

class EglOpenGl {
 public:
  // user starts every error text, as "EGL on Wayland".
  explicit EglOpenGl(std::string user);
  // Releases the context and terminates the display.
  ~EglOpenGl();
  EglOpenGl(const EglOpenGl&) = delete;
  EglOpenGl& operator=(const EglOpenGl&) = delete;

  // Takes display (from eglGetDisplay or eglGetPlatformDisplay*) once it
  // initialises; false, and nothing taken, when there is none or it does not.
  bool Open(EGLDisplay display);
  // Binds desktop OpenGL on the open display, chooses the first config that
  // matches configAttribs and makes the context with contextAttribs (nullptr:
  // EGL's defaults). Throws std::runtime_error with noConfig or noContext as
  // the failed step.
  void MakeContext(const EGLint* configAttribs, const char* noConfig, const EGLint* contextAttribs,
                   const char* noContext);
  // Throws std::runtime_error: "<user>: <step> (EGL error 0x....)".
  [[noreturn]] void Fail(const std::string& step) const;

  // With EGL_NO_SURFACE: current without drawing anywhere.
  bool MakeCurrent(EGLSurface surface);
  // Destroys a surface made with config(), first releasing it when current.
  void DestroySurface(EGLSurface surface);

  EGLDisplay display() const { return display_; }
  EGLConfig config() const { return config_; }

  static void* ProcAddress(const char* name);

 private:
  std::string user_;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace velmora
