#include "error_box.h"

#include <iterator>
#include <memory>

#include "file_names.h"
#include "program_name.h"

namespace velmora {

namespace {

constexpr UINT kBoxStyle = MB_OK | MB_ICONERROR;

DWORD WINAPI AnswerBox(LPVOID text) {
  const std::unique_ptr<std::wstring> owned(static_cast<std::wstring*>(text));
  ::MessageBoxW(nullptr, owned->c_str(), ProgramTitle().c_str(), kBoxStyle | MB_TOPMOST);
  return 0;
}

BOOL CALLBACK CloseIfUnwaitedBox(HWND window, LPARAM) {
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(window, &process);
  wchar_t name[16] = {};
  // A message box is a dialog; the only ones on other threads of ours are these.
  if (process == ::GetCurrentProcessId() && thread != ::GetCurrentThreadId() &&
      ::GetClassNameW(window, name, static_cast<int>(std::size(name))) > 0 && std::wstring(name) == L"#32770")
    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

}  // namespace

// The file-name conversions are the same UTF-8 and UTF-16 conversions.
std::wstring Widen(const std::string& text) { return PathFromUtf8(text).native(); }

std::string Narrow(const std::wstring& text) { return Utf8FromPath(std::filesystem::path(text)); }

std::wstring ProgramTitle() { return Widen(std::string(kProgramName)); }

void ErrorBoxes::ShowError(const std::string& text, BoxWait wait) {
  if (wait == BoxWait::UntilAnswered) {
    ::MessageBoxW(parent_, Widen(text).c_str(), ProgramTitle().c_str(), kBoxStyle);
    return;
  }
  auto owned = std::make_unique<std::wstring>(Widen(text));
  if (const HANDLE thread = ::CreateThread(nullptr, 0, &AnswerBox, owned.get(), 0, nullptr)) {
    owned.release();  // the thread's now
    ::CloseHandle(thread);
  }
}

void CloseUnwaitedErrorBoxes() { ::EnumWindows(&CloseIfUnwaitedBox, 0); }

bool RunHandler(HWND parent, const std::function<void()>& handler, ErrorPlace place) {
  ErrorBoxes boxes(parent);
  return RunShowingErrors(boxes, ErrorBoxWait(place), handler);
}

}  // namespace velmora
