#include "idle_watch_start.h"

#include <utility>

namespace velmora {

namespace {

// Each kind is asked only where its kind of session is there; the session
// bus is always tried, as a bus may be found without either variable.
bool SessionHas(const WatchSessionKinds& session, IdleSourceKind kind) {
  switch (kind) {
    case IdleSourceKind::ExtIdleNotifier:
    case IdleSourceKind::KdeIdle:
      return session.wayland;
    case IdleSourceKind::MutterIdleMonitor:
      return true;
    case IdleSourceKind::X11IdleTime:
      return session.x11;
  }
  return false;
}

WatchStart Ends(int status, std::string line) {
  WatchStart start;
  start.exitStatus = status;
  start.line = std::move(line);
  return start;
}

}  // namespace

WatchStart StartIdleWatch(const WatchSessionKinds& session, SaverDaemons& daemons, WatcherTurn& turn,
                          IdleSources& sources) {
  if (session.x11) {
    if (const std::string daemon = daemons.Running(); !daemon.empty()) return Ends(2, SaverDaemonRefusal(daemon));
  }
  // One watcher in a session: a second (started by hand beside the autostarted one) leaves it be.
  if (!turn.Take()) return Ends(0, "velmora: another idle watcher already runs in this session");
  for (const IdleSourceKind kind : kIdleSourceOrder) {
    if (!SessionHas(session, kind) || !sources.Open(kind)) continue;
    WatchStart start;
    start.source = kind;
    start.saverArguments = SaverChildArguments(sources.LayerShellOffered());
    return start;
  }
  return Ends(2, NoIdleSourceMessage(session.wayland, session.x11, session.sessionBus));
}

}  // namespace velmora
