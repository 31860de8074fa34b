#pragma once
// The animation timers of a front end that has one clock for both.

#include <cstdint>

#include "error_report.h"
#include "session.h"
#include "timer_view.h"

namespace velmora {

// The session's two animation timers where a front end has one clock for
// both, ticking every kAnimationIntervalMs: each running timer gives one step
// a tick, as two timers of their own would. The options timer is the
// session's from the start; the saver timer goes to HostRun::Animate. Both are
// the session's no more once this is gone.
class OneClockTimers {
 public:
  explicit OneClockTimers(Session& session);
  ~OneClockTimers();
  OneClockTimers(const OneClockTimers&) = delete;
  OneClockTimers& operator=(const OneClockTimers&) = delete;

  TimerView& SaverTimer() { return saver_; }
  // The clock ticked ticks times since the last call (a late loop catches up
  // on every one); the steps' errors are shown through errors. The steps made.
  std::uint64_t Tick(std::uint64_t ticks, ErrorView& errors);

 private:
  class Switch : public TimerView {
   public:
    void SetRunning(bool running) override { running_ = running; }
    bool Running() const { return running_; }

   private:
    bool running_ = false;
  };

  Session& session_;
  Switch options_;
  Switch saver_;
};

}  // namespace velmora
