#pragma once
// How velmora --idle starts: whether it runs at all beside what the session
// already has, which idle source it watches, and how it will start the saver.
// Decided here once; the system's saver daemons, the session's lock and the
// idle sources are small adapters behind the interfaces below.

#include <optional>
#include <string>
#include <vector>

#include "idle_source_choice.h"

namespace velmora {

// The kinds of session there are to ask, as the environment tells.
struct WatchSessionKinds {
  bool wayland = false;     // WAYLAND_DISPLAY
  bool x11 = false;         // DISPLAY
  bool sessionBus = false;  // a session bus to ask (DBUS_SESSION_BUS_ADDRESS or XDG_RUNTIME_DIR)
};

// The X11 screen-saver daemon of the session.
class SaverDaemons {
 public:
  virtual ~SaverDaemons() = default;
  // Its name; empty when none runs.
  virtual std::string Running() = 0;
};

// The one watcher's turn in the session, held for as long as the watcher runs.
class WatcherTurn {
 public:
  virtual ~WatcherTurn() = default;
  // False while another watcher holds it.
  virtual bool Take() = 0;
};

// The session's idle sources.
class IdleSources {
 public:
  virtual ~IdleSources() = default;
  // Watches this kind from now on; false when the session does not offer it.
  virtual bool Open(IdleSourceKind kind) = 0;
  // Whether the compositor offers zwlr_layer_shell_v1 for the saver's surfaces.
  virtual bool LayerShellOffered() = 0;
};

struct WatchStart {
  // Set: the watcher ends at once with this status, after the line (if any) on standard error.
  std::optional<int> exitStatus;
  std::string line;
  IdleSourceKind source = IdleSourceKind::X11IdleTime;  // the one watched
  std::vector<std::string> saverArguments;            // the child's command line, without the program
};

// Refuses beside an X11 saver daemon, leaves a watcher already running be,
// then opens the first source of kIdleSourceOrder that the session offers.
WatchStart StartIdleWatch(const WatchSessionKinds& session, SaverDaemons& daemons, WatcherTurn& turn,
                          IdleSources& sources);

}  // namespace velmora
