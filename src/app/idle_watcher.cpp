#include "idle_watcher.h"

namespace velmora {

IdleWatcher::IdleWatcher(const IdleWatchSettings& settings, ChildLauncher& launcher, Inhibitions& inhibitions,
                         SessionLocker& locker, WatchTimers& timers, WatchReport& report)
    : settings_(settings),
      launcher_(launcher),
      inhibitions_(inhibitions),
      locker_(locker),
      timers_(timers),
      report_(report) {}

void IdleWatcher::Idle() {
  idle_ = true;
  // A second idle time while the saver shows (input that did not end it, as
  // Shift alone) starts nothing: one saver at a time.
  if (state_ == State::Waiting) TryToShow();
}

void IdleWatcher::Active() {
  idle_ = false;
  if (state_ == State::Held) {
    timers_.Stop(WatchTimer::InhibitedRecheck);
    state_ = State::Waiting;
  }
  // A showing saver ends itself on the input it sees, as under any host.
}

void IdleWatcher::TryToShow() {
  if (inhibitions_.Inhibited()) {
    // Asked again after another idle time: an inhibition that ends while the
    // session stays idle lets the saver start a full idle time later.
    state_ = State::Held;
    timers_.Start(WatchTimer::InhibitedRecheck, settings_.idle);
    return;
  }
  std::string error;
  if (!launcher_.Start(settings_.saverArguments, error)) {
    report_.Say("velmora: the saver could not start (" + error + "); waiting for the next idle time");
    state_ = State::Waiting;
    return;
  }
  state_ = State::Showing;
  asked_ = false;
  if (settings_.lockAfter) timers_.Start(WatchTimer::LockAfter, *settings_.lockAfter);
}

void IdleWatcher::EndChild() {
  state_ = State::EndingChild;
  asked_ = true;
  launcher_.AskToEnd();
  timers_.Start(WatchTimer::KillGrace, kChildEndGrace);
}

void IdleWatcher::ChildEnded(const ChildEnd& end) {
  if (!ChildRuns()) return;
  timers_.Stop(WatchTimer::LockAfter);
  timers_.Stop(WatchTimer::KillGrace);
  if (!asked_ && end.bySignal) {
    report_.Say("velmora: the saver crashed (signal " + std::to_string(end.code) +
                "); waiting for the next idle time");
  } else if (!asked_ && end.code != 0) {
    report_.Say("velmora: the saver ended with status " + std::to_string(end.code) +
                "; waiting for the next idle time");
  }
  if (ending_) {
    state_ = State::Finished;
    report_.Finish(end_status_);
    return;
  }
  // The session stays idle after a crash: the next saver waits for input and
  // another idle time, as the source tells them, rather than start over at once.
  state_ = State::Waiting;
}

void IdleWatcher::TimerFired(WatchTimer timer) {
  switch (timer) {
    case WatchTimer::InhibitedRecheck:
      if (state_ == State::Held && idle_) TryToShow();
      break;
    case WatchTimer::LockAfter:
      if (state_ != State::Showing) break;
      if (std::string error; !locker_.Lock(error)) {
        // The saver keeps the screen covered rather than leave it unlocked and open.
        report_.Say("velmora: the session could not be locked (" + error + "); the saver goes on");
        break;
      }
      EndChild();
      break;
    case WatchTimer::KillGrace:
      if (state_ == State::EndingChild) launcher_.Kill();
      break;
  }
}

void IdleWatcher::EndRequested() {
  ending_ = true;
  switch (state_) {
    case State::Waiting:
    case State::Held:
      timers_.Stop(WatchTimer::InhibitedRecheck);
      state_ = State::Finished;
      report_.Finish(end_status_);
      break;
    case State::Showing:
      timers_.Stop(WatchTimer::LockAfter);
      EndChild();
      break;
    case State::EndingChild:
      // A second request does not wait out the grace time.
      launcher_.Kill();
      break;
    case State::Finished:
      break;
  }
}

void IdleWatcher::SourceLost(const std::string& source) {
  if (state_ == State::Finished) return;
  report_.Say("velmora: " + source + " is gone; the idle watcher ends");
  end_status_ = 1;
  EndRequested();
}

}  // namespace velmora
