#include "animation_timer.h"

#include "session.h"

namespace velmora {

AnimationTimer::AnimationTimer(Session& session, QWidget* owner) : session_(session), errors_(owner) {
  setInterval(kIntervalMs);
  connect(this, &QTimer::timeout, this, &AnimationTimer::AnimationTick);
}

void AnimationTimer::SetEnabled(bool enabled) {
  if (enabled == isActive()) return;  // a restart would shift the ticks
  if (enabled)
    start();
  else
    stop();
}

void AnimationTimer::AnimationTick() { session_.AnimationTick(errors_); }

}  // namespace velmora
