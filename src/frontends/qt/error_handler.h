#pragma once
// The program's default error handler: every event handler runs through it, so
// an error the user can cause (a picture that cannot be loaded, a styles file that
// cannot be read or written) ends that handler and is shown in a message box,
// waited for or not as the app decides for the place it stands over.

#include <functional>
#include <string>

#include "error_report.h"

class QWidget;

namespace velmora {

// Error boxes over a window (or none).
class ErrorBoxes : public ErrorView {
 public:
  explicit ErrorBoxes(QWidget* parent) : parent_(parent) {}
  void ShowError(const std::string& text, BoxWait wait) override;

 private:
  QWidget* parent_;
};

// False when the handler failed; the message box has been shown by then, or
// opened without waiting over the saver's screen.
bool RunHandler(QWidget* parent, const std::function<void()>& handler,
                ErrorPlace place = ErrorPlace::OptionsDialog);

}  // namespace velmora
