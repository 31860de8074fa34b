#pragma once
// A 70 ms animation timer of the saver screen or of the options dialog's part:
// one engine step per tick, switched by the session.

#include "error_box.h"
#include "message_timer.h"
#include "session.h"
#include "timer_view.h"

namespace velmora {

class AnimationTimer : public TimerView {
 public:
  explicit AnimationTimer(Session& session)
      : timer_(kAnimationIntervalMs, [this, &session] { session.AnimationTick(errors_); }) {}

  void SetRunning(bool running) override { timer_.SetEnabled(running); }

 private:
  ErrorBoxes errors_{nullptr};
  MessageTimer timer_;
};

}  // namespace velmora
