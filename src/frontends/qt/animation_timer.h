#pragma once
// The 70 ms animation timer that both forms own: one engine step per tick.

#include <QTimer>

namespace velmora {

class Engine;

class AnimationTimer : public QTimer {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 70;

  AnimationTimer(Engine& engine, QWidget* owner);

  // Disabled at creation.
  void SetEnabled(bool enabled);

 private:
  void AnimationTick();

  Engine& engine_;
  QWidget* owner_;
};

}  // namespace velmora
