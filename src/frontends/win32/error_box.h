#pragma once
// The program's default error handler: every event handler runs through it, so
// an error the user can cause (a picture that cannot be loaded, a styles file that
// cannot be read or written) ends that handler and is shown in a message box,
// waited for or not as the app decides for the place it stands over.

#include <windows.h>

#include <functional>
#include <string>

#include "error_report.h"

namespace velmora {

// UTF-8 text (the exceptions' and the record's) for the wide Win32 calls.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// The title of the program's windows and message boxes.
std::wstring ProgramTitle();

// Error boxes over a window (or none). A box that is not waited for stands on
// top, answered on a thread of its own while this one's messages go on.
class ErrorBoxes : public ErrorView {
 public:
  explicit ErrorBoxes(HWND parent) : parent_(parent) {}
  void ShowError(const std::string& text, BoxWait wait) override;

 private:
  HWND parent_;
};

// Closes every box that is not waited for, as the saver's close takes them along.
void CloseUnwaitedErrorBoxes();

// False when the handler failed; the message box has been shown by then, or
// opened without waiting over the saver's screen.
bool RunHandler(HWND parent, const std::function<void()>& handler, ErrorPlace place = ErrorPlace::OptionsDialog);

}  // namespace velmora
