#include "run_environment.h"

#include "session_bus.h"

namespace velmora {

void PrepareProcessForRun(RunMode mode) {
  if (mode == RunMode::Host || mode == RunMode::Layer || mode == RunMode::Saver || mode == RunMode::Preview)
    KeepFromStartingSessionBus();
}

}  // namespace velmora
