#include "error_report.h"

#include <exception>

#include "error_text.h"

namespace velmora {

BoxWait ErrorBoxWait(ErrorPlace place) {
  return place == ErrorPlace::SaverScreen ? BoxWait::No : BoxWait::UntilAnswered;
}

bool RunShowingErrors(ErrorView& view, BoxWait wait, const std::function<void()>& act) {
  try {
    act();
    return true;
  } catch (const std::exception& error) {
    view.ShowError(ErrorText(error), wait);
    return false;
  }
}

bool TickGuard::Run(ErrorView& view, BoxWait wait, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    if (!shown_) {
      shown_ = true;
      view.ShowError(ErrorText(error), wait);
    }
    return false;
  }
}

}  // namespace velmora
