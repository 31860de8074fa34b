#pragma once
// The program's default error handler: every event handler runs through it, so
// an error the user can cause (a picture that cannot be loaded, a styles file that
// cannot be read or written) ends that handler and is shown in a message box.

#include <windows.h>

#include <functional>
#include <string>

namespace velmora {

// UTF-8 text (the exceptions' and the record's) for the wide Win32 calls.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// The title of the program's windows and message boxes.
std::wstring ProgramTitle();

// False when the handler failed; the message box has been shown by then.
bool RunHandler(HWND parent, const std::function<void()>& handler);

}  // namespace velmora
