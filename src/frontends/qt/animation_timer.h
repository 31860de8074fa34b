#pragma once
// The 70 ms animation timer of the saver screen and of the options dialog:
// each tick is the session's. The session switches it.

#include <QTimer>

#include "error_handler.h"
#include "timer_view.h"

namespace velmora {

class Session;

class AnimationTimer : public QTimer, public TimerView {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = kAnimationIntervalMs;

  AnimationTimer(Session& session, QWidget* owner);

  // Disabled at creation.
  void SetEnabled(bool enabled);
  void SetRunning(bool running) override { SetEnabled(running); }

 private:
  void AnimationTick();

  Session& session_;
  ErrorBoxes errors_;  // over the owner
};

}  // namespace velmora
