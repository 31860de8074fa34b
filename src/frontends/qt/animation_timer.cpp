#include "animation_timer.h"

#include "engine.h"
#include "error_handler.h"

namespace velmora {

AnimationTimer::AnimationTimer(Engine& engine, QWidget* owner) : engine_(engine), owner_(owner) {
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

void AnimationTimer::AnimationTick() {
  RunHandler(owner_, [this] { engine_.AnimateStep(); });
}

}  // namespace velmora
