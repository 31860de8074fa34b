#include "error_box.h"

#include <exception>

#include "error_text.h"
#include "file_names.h"
#include "program_name.h"

namespace velmora {

// The file-name conversions are the same UTF-8 and UTF-16 conversions.
std::wstring Widen(const std::string& text) { return PathFromUtf8(text).native(); }

std::string Narrow(const std::wstring& text) { return Utf8FromPath(std::filesystem::path(text)); }

std::wstring ProgramTitle() { return Widen(std::string(kProgramName)); }

bool RunHandler(HWND parent, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    ::MessageBoxW(parent, Widen(ErrorText(error)).c_str(), ProgramTitle().c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
}

}  // namespace velmora
