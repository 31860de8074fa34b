#include "texture_limit.h"

#include <windows.h>
#include <GL/gl.h>

#include <exception>

#include "picture.h"
#include "wgl_context.h"

namespace velmora {

int AskLargestTextureSide() {
  const HDC formerDc = ::wglGetCurrentDC();
  const HGLRC formerContext = ::wglGetCurrentContext();
  const HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
  GLint side = 0;
  if (window) {
    try {
      const WglContext context(window);
      ::glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    } catch (const std::exception&) {
      side = 0;
    }
    ::DestroyWindow(window);
  }
  if (formerContext) ::wglMakeCurrent(formerDc, formerContext);
  return side > 0 ? static_cast<int>(side) : kDefaultPictureSideLimit;
}

}  // namespace velmora
