#pragma once
// The program's default error handler: every event handler runs through it, so
// an error the user can cause (a picture that cannot be loaded, a styles file that
// cannot be read or written) ends that handler and is shown in a message box.

#include <functional>

class QWidget;

namespace velmora {

// False when the handler failed; the message box has been shown by then, or,
// over a window that stays on top, opened above it without waiting.
bool RunHandler(QWidget* parent, const std::function<void()>& handler);

}  // namespace velmora
