#include "idle_watch_run.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "autostart_entry.h"
#include "end_requests.h"
#include "gnome_idle.h"
#include "idle_time_x11.h"
#include "idle_watch_options.h"
#include "idle_watch_start.h"
#include "idle_watcher.h"
#include "inhibition_table.h"
#include "login_session_locker.h"
#include "saver_child_process.h"
#include "screensaver_service.h"
#include "session_bus.h"
#include "session_idle_sources.h"
#include "session_lock.h"

namespace velmora {

namespace {

// The running program, for the child and the autostart entry alike.
std::string ProgramPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("velmora") : self.string();
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

class Launcher : public ChildLauncher {
 public:
  explicit Launcher(IdleWatcher*& watcher)
      : process_([&watcher](bool bySignal, int code) { watcher->ChildEnded({bySignal, code}); }) {}
  bool Start(const std::vector<std::string>& arguments, std::string& error) override {
    return process_.Start(ProgramPath(), arguments, error);
  }
  void AskToEnd() override { process_.Terminate(); }
  void Kill() override { process_.Kill(); }

 private:
  SaverChildProcess process_;
};

class ServedInhibitions : public Inhibitions {
 public:
  bool Inhibited() override { return table.Any() || GnomeSessionInhibitsIdle(); }
  InhibitionTable table;
};

class LoginLocker : public SessionLocker {
 public:
  bool Lock(std::string& error) override { return LockLoginSession(error); }
};

class Timers : public WatchTimers {
 public:
  explicit Timers(IdleWatcher*& watcher) {
    for (const WatchTimer which : {WatchTimer::InhibitedRecheck, WatchTimer::LockAfter, WatchTimer::KillGrace}) {
      auto timer = std::make_unique<QTimer>();
      timer->setSingleShot(true);
      // A coarse timer may fire 5 % early: the kill's grace time is a promise.
      timer->setTimerType(Qt::PreciseTimer);
      QObject::connect(timer.get(), &QTimer::timeout, [&watcher, which] { watcher->TimerFired(which); });
      timers_[which] = std::move(timer);
    }
  }
  void Start(WatchTimer timer, std::chrono::milliseconds after) override { timers_.at(timer)->start(after); }
  void Stop(WatchTimer timer) override { timers_.at(timer)->stop(); }

 private:
  std::map<WatchTimer, std::unique_ptr<QTimer>> timers_;
};

class Report : public WatchReport {
 public:
  void Say(const std::string& line) override { std::cerr << line << std::endl; }
  void Finish(int status) override { QCoreApplication::exit(status); }
};

class X11SaverDaemons : public SaverDaemons {
 public:
  std::string Running() override { return X11SaverDaemon(); }
};

class SessionTurn : public WatcherTurn {
 public:
  bool Take() override {
    lock_ = TakeSessionLock("idle-watch");
    return lock_.has_value();
  }

 private:
  std::optional<SessionLock> lock_;
};

int Watch(const IdleWatchOptions& options) {
  // First, so that no request is lost; until the loop runs a request ends the process at once.
  const int endRequests = EndRequestDescriptor();
  EndAtOnceOnRequest(true);
  // A bus is looked for, never started: one started for the watcher would outlive it.
  KeepFromStartingSessionBus();

  int argc = 1;
  char name[] = "velmora";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);

  IdleWatcher* watcher = nullptr;
  const WatchSessionKinds session{
      .wayland = Set("WAYLAND_DISPLAY"),
      .x11 = Set("DISPLAY"),
      .sessionBus = Set("DBUS_SESSION_BUS_ADDRESS") || Set("XDG_RUNTIME_DIR"),
  };
  X11SaverDaemons daemons;
  SessionTurn turn;
  SessionIdleSources sources(
      session, options.idle, [&watcher] { watcher->Idle(); }, [&watcher] { watcher->Active(); },
      [&watcher] { watcher->SourceLost("the compositor's connection"); });
  const WatchStart start = StartIdleWatch(session, daemons, turn, sources);
  if (start.exitStatus) {
    if (!start.line.empty()) std::cerr << start.line << "\n";
    return *start.exitStatus;
  }

  Launcher launcher(watcher);
  ServedInhibitions inhibitions;
  LoginLocker locker;
  Timers timers(watcher);
  Report report;

  ScreenSaverService service({
      .inhibit = [&inhibitions](const std::string& owner, const std::string& application,
                                const std::string& reason) { return inhibitions.table.Add(owner, application, reason); },
      .uninhibit = [&inhibitions](const std::string& owner,
                                  std::uint32_t cookie) { return inhibitions.table.Remove(owner, cookie); },
      .ownerGone = [&inhibitions](const std::string& owner) { inhibitions.table.OwnerGone(owner); },
  });
  service.Serve();

  IdleWatcher idleWatcher({options.idle, options.lockAfter, start.saverArguments}, launcher, inhibitions, locker, timers,
                          report);
  watcher = &idleWatcher;

  QSocketNotifier ends(endRequests, QSocketNotifier::Read);
  QObject::connect(&ends, &QSocketNotifier::activated, [&] {
    char bytes[16];
    while (::read(endRequests, bytes, sizeof bytes) > 0) {
    }
    idleWatcher.EndRequested();
  });
  EndAtOnceOnRequest(false);
  const int status = QCoreApplication::exec();
  watcher = nullptr;
  return status;
}

}  // namespace

int IdleFrontEnd::Show(const CommandLine& line) {
  const IdleWatchOptions& options = line.idleWatch;
  AutostartReport report;
  switch (options.command) {
    case IdleWatchCommand::None:
      return 1;
    case IdleWatchCommand::Watch:
      return Watch(options);
    case IdleWatchCommand::AddToAutostart:
      report = AddToAutostart(AutostartEntryPath(), ProgramPath(), options);
      break;
    case IdleWatchCommand::RemoveFromAutostart:
      report = RemoveFromAutostart(AutostartEntryPath());
      break;
  }
  (report.exitStatus == 0 ? std::cout : std::cerr) << report.text;
  return report.exitStatus;
}

}  // namespace velmora
