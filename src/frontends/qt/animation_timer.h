#pragma once
// The 70 ms animation timer of the saver screen and of the options dialog:
// one engine step per tick. The session switches it.

#include <QTimer>

#include "timer_view.h"

namespace velmora {

class Engine;

class AnimationTimer : public QTimer, public TimerView {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = kAnimationIntervalMs;

  AnimationTimer(Engine& engine, QWidget* owner);

  // Disabled at creation.
  void SetEnabled(bool enabled);
  void SetRunning(bool running) override { SetEnabled(running); }

 private:
  void AnimationTick();

  Engine& engine_;
  QWidget* owner_;
};

}  // namespace velmora
