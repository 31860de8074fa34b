#pragma once
// An animation timer of a front end: every kAnimationIntervalMs it calls
// Session::AnimationTick on the user-interface thread.

namespace velmora {

// Each running timer gives one step per tick: two timers (saver and preview
// modes) make about 28 steps a second, the dialog's alone (configuration) 14.
inline constexpr int kAnimationIntervalMs = 70;

class TimerView {
 public:
  virtual ~TimerView() = default;
  // Switching a running timer on again must not restart it: that would shift its ticks.
  virtual void SetRunning(bool running) = 0;
};

}  // namespace velmora
