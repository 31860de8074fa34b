#pragma once
// The start of a run drawn for a host or on a compositor's layer surfaces,
// whichever front end draws it (the Qt host screen, the Wayland layer shell).
// The front end makes the screen and runs the loop.

#include <optional>
#include <ostream>

#include "settings_overrides.h"
#include "session.h"
#include "timer_view.h"

namespace velmora {

class HostRun {
 public:
  HostRun(Session& session, EngineState& state, Overrides overrides);

  // The engine start of StartHostRun. During it, which may read a large
  // picture, a request to end (a host that unblanks) ends the process at
  // once; from then on it goes to the front end's loop, which watches
  // EndRequestDescriptor() from before the start so that none is lost. The
  // status to end with at once when --style named no style; nothing else.
  std::optional<int> Start(std::ostream& errors);
  // The run's screen is there with its timer: both timers make the saver's
  // pace, as in saver mode, once the engine started. The timer stays the
  // session's until the front end sets another (or none) before it goes.
  void Animate(TimerView& saverTimer);

 private:
  Session& session_;
  EngineState& state_;
  const Overrides overrides_;
};

}  // namespace velmora
