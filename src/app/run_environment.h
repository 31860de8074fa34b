#pragma once
// What a run asks of its process before any library starts.

#include "command_line.h"

namespace velmora {

// The runs that a host starts and ends (host runs, --layer) leave no process
// behind them: where no session bus runs they start none (the toolkit would,
// through D-Bus autolaunch, and that daemon outlives the run). Every other run
// keeps the toolkit's desktop integration as it is.
void PrepareProcessForRun(RunMode mode);

}  // namespace velmora
