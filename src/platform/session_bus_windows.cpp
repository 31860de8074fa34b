// Windows has no session bus to start.

#include "session_bus.h"

namespace velmora {

void KeepFromStartingSessionBus() {}

}  // namespace velmora
