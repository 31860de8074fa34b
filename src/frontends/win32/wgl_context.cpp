#include "wgl_context.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " (error " + std::to_string(::GetLastError()) + ")");
}

}  // namespace

WglContext::WglContext(HWND window) : window_(window), dc_(::GetDC(window)) {
  if (!dc_) Fail("No device context for OpenGL");
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 32;
  wanted.cDepthBits = 24;
  wanted.iLayerType = PFD_MAIN_PLANE;
  const int format = ::ChoosePixelFormat(dc_, &wanted);
  if (format == 0 || !::SetPixelFormat(dc_, format, &wanted)) {
    ::ReleaseDC(window_, dc_);
    Fail("No OpenGL pixel format");
  }
  context_ = ::wglCreateContext(dc_);
  if (!context_) {
    ::ReleaseDC(window_, dc_);
    Fail("No OpenGL context");
  }
  MakeCurrent();
  // No wait for the vertical retrace, where the driver lets us choose.
  using SwapIntervalFn = BOOL(WINAPI*)(int);
  if (auto swapInterval = reinterpret_cast<SwapIntervalFn>(ProcAddress("wglSwapIntervalEXT"))) swapInterval(0);
}

WglContext::~WglContext() {
  if (::wglGetCurrentContext() == context_) ::wglMakeCurrent(nullptr, nullptr);
  ::wglDeleteContext(context_);
  ::ReleaseDC(window_, dc_);
}

void WglContext::MakeCurrent() {
  if (::wglGetCurrentContext() != context_) ::wglMakeCurrent(dc_, context_);
}

void WglContext::SwapBuffers() { ::SwapBuffers(dc_); }

void* WglContext::ProcAddress(const char* name) {
  // wglGetProcAddress gives nothing for the entry points of GL 1.1, and some
  // drivers answer 1, 2, 3 or -1 instead of nothing.
  const auto proc = reinterpret_cast<std::intptr_t>(::wglGetProcAddress(name));
  if (proc != 0 && proc != 1 && proc != 2 && proc != 3 && proc != -1) return reinterpret_cast<void*>(proc);
  return reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("opengl32.dll"), name));
}

}  // namespace velmora
