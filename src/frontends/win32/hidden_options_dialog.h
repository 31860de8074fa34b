#pragma once
// The options dialog as the saver and preview modes have it: never shown, so
// its controls hold nothing worth reading, but its 70 ms timer runs beside the
// saver screen's from the engine start on, as the shown dialog's does.

#include "engine.h"
#include "message_timer.h"
#include "null_options_dialog.h"

namespace velmora {

class HiddenOptionsDialog : public NullOptionsDialog {
 public:
  static constexpr UINT kAnimationMs = 70;

  explicit HiddenOptionsDialog(Engine& engine) : animationTimer(kAnimationMs, [&engine] { engine.AnimateStep(); }) {}

  void SetTimerEnabled(bool enabled) override { animationTimer.SetEnabled(enabled); }

 private:
  MessageTimer animationTimer;
};

}  // namespace velmora
