#pragma once
// How a run ends once a request from outside (SIGTERM from the host that
// started it, SIGINT from a terminal) stopped it.

#include "command_line.h"

namespace velmora {

// Called last, after the run's cleanup. The runs that a screen-saver host or an
// idle manager starts and ends by signal (host runs, --layer, the idle watcher) then end by that
// very signal, as hosts expect of their display modes: XScreenSaver logs any
// other end as abnormal. Returns when the run ends otherwise (its host's window
// went, it was closed, no request came), and for every other run.
void EndAsRequested(RunMode mode);

}  // namespace velmora
