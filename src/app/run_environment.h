#pragma once
// What a run asks of its process before any library starts.

#include "command_line.h"

namespace velmora {

// The runs that a host, the idle watcher or the user starts and input ends
// (host runs, --layer, the saver, its preview) leave no process behind them:
// where no session bus runs they start none (the toolkit would, through D-Bus
// autolaunch, and that daemon outlives the run). The options dialog keeps the
// toolkit's desktop integration (its accessibility bridge) as it is.
void PrepareProcessForRun(RunMode mode);

}  // namespace velmora
