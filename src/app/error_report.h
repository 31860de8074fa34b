#pragma once
// How an error the user can cause reaches the screen, the same on every
// system: the front end shows a message box, and the app decides whether the
// program waits for it to be answered.

#include <functional>
#include <string>

namespace velmora {

enum class BoxWait {
  // Modal: the handler that failed returns once the box is answered.
  UntilAnswered,
  // Shown on top and not waited for: the saver screen goes on drawing and
  // taking input, and its close takes the box along.
  No,
};

// Where an error box stands.
enum class ErrorPlace {
  // The options dialog, or no window yet (a configuration run's start).
  OptionsDialog,
  // The saver's screen: saver mode, preview, a run drawn for a host.
  SaverScreen,
};

// Over the saver's screen nothing may stop it drawing or taking input (a box
// waited for there would hang a saver whose keyboard the host may hold), so
// the box is not waited for; elsewhere it is modal, as every box the user asked for.
BoxWait ErrorBoxWait(ErrorPlace place);

class ErrorView {
 public:
  virtual ~ErrorView() = default;
  // A box with the text (laid out by ErrorText) under the program's title.
  virtual void ShowError(const std::string& text, BoxWait wait) = 0;
};

// Runs act; an error it throws ends it and is shown through the view. False
// when act failed.
bool RunShowingErrors(ErrorView& view, BoxWait wait, const std::function<void()>& act);

// The error guard of the animation ticks: a tick that fails is shown once. The
// same fault fails every tick after it, 14 times a second: each a box would
// bury the screen, so the later ones are not shown; the ticks go on.
class TickGuard {
 public:
  // False when the step failed.
  bool Run(ErrorView& view, BoxWait wait, const std::function<void()>& step);

 private:
  bool shown_ = false;
};

}  // namespace velmora
