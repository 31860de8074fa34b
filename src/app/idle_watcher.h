#pragma once
// velmora --idle: the watcher that runs in the user's session and shows the
// saver, as a child process, once the session has been idle long enough. It
// decides everything (when a child starts, what holds it back, when the
// session locks, how a child that will not end is ended, when the watcher
// ends); the system's idle source, inhibitions, process spawning, locker and
// timers are small adapters behind the interfaces below.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// How a child ended.
struct ChildEnd {
  bool bySignal = false;  // killed by a signal (a crash, or our own kill)
  int code = 0;           // the exit status, or the signal's number
};

// Starts and ends the one saver process.
class ChildLauncher {
 public:
  virtual ~ChildLauncher() = default;
  // Starts the saver with these arguments; false when it could not start, with
  // the reason in error. The watcher hears of its end through ChildEnded.
  virtual bool Start(const std::vector<std::string>& arguments, std::string& error) = 0;
  virtual void AskToEnd() = 0;  // SIGTERM
  virtual void Kill() = 0;      // SIGKILL
};

// "Don't blank now" requests of programs (players, browsers, presentations)
// that the idle source does not honour itself.
class Inhibitions {
 public:
  virtual ~Inhibitions() = default;
  virtual bool Inhibited() = 0;
};

// The login manager's lock of this session.
class SessionLocker {
 public:
  virtual ~SessionLocker() = default;
  // False when the session could not be locked, with the reason in error.
  virtual bool Lock(std::string& error) = 0;
};

// The watcher's one-shot timers; a started timer replaces the same one's earlier start.
enum class WatchTimer { InhibitedRecheck, LockAfter, KillGrace };

class WatchTimers {
 public:
  virtual ~WatchTimers() = default;
  virtual void Start(WatchTimer timer, std::chrono::milliseconds after) = 0;
  virtual void Stop(WatchTimer timer) = 0;
};

// Where the watcher reports: lines for standard error, and its own end.
class WatchReport {
 public:
  virtual ~WatchReport() = default;
  virtual void Say(const std::string& line) = 0;
  virtual void Finish(int status) = 0;
};

struct IdleWatchSettings {
  std::chrono::seconds idle{600};
  std::optional<std::chrono::seconds> lockAfter;  // none: never lock
  std::vector<std::string> saverArguments;         // the child's command line, without the program
};

// A child asked to end gets this long before it is killed.
inline constexpr std::chrono::milliseconds kChildEndGrace{5000};

class IdleWatcher {
 public:
  IdleWatcher(const IdleWatchSettings& settings, ChildLauncher& launcher, Inhibitions& inhibitions,
              SessionLocker& locker, WatchTimers& timers, WatchReport& report);

  // From the idle source: the session has been idle for settings.idle, or has seen input again.
  void Idle();
  void Active();
  // From the launcher: the child is gone (reaped).
  void ChildEnded(const ChildEnd& end);
  void TimerFired(WatchTimer timer);
  // SIGTERM or SIGINT: the watcher ends, and the child it shows first.
  void EndRequested();
  // The idle source is gone for good (the compositor's connection closed: the
  // session is over): told, then the watcher ends as on a request, with status 1.
  void SourceLost(const std::string& source);

  bool ChildRuns() const { return state_ == State::Showing || state_ == State::EndingChild; }

 private:
  enum class State {
    Waiting,      // for the session to become idle
    Held,         // idle, but an inhibition holds the saver back
    Showing,      // the child runs
    EndingChild,  // the child was asked to end
    Finished,
  };

  void TryToShow();
  void EndChild();

  IdleWatchSettings settings_;
  ChildLauncher& launcher_;
  Inhibitions& inhibitions_;
  SessionLocker& locker_;
  WatchTimers& timers_;
  WatchReport& report_;
  State state_ = State::Waiting;
  bool idle_ = false;  // as the source last told
  bool ending_ = false;  // an end was requested: finish once the child is gone
  int end_status_ = 0;
  bool asked_ = false;   // the child was asked to end: its end by a signal is no crash
};

}  // namespace velmora
