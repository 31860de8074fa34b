#pragma once
// An OpenGL context on a window through WGL: a double-buffered RGBA pixel format
// with a depth buffer, made current on the window's device context. GL 1.1 entry
// points come from opengl32.dll, later ones from wglGetProcAddress.

#include <windows.h>

namespace velmora {

class WglContext {
 public:
  // Throws std::runtime_error when the window gets no pixel format or context.
  explicit WglContext(HWND window);
  ~WglContext();
  WglContext(const WglContext&) = delete;
  WglContext& operator=(const WglContext&) = delete;

  void MakeCurrent();
  void SwapBuffers();
  // Any GL entry point by name; nullptr when the driver has none.
  static void* ProcAddress(const char* name);

 private:
  HWND window_;
  HDC dc_;
  HGLRC context_ = nullptr;
};

}  // namespace velmora
