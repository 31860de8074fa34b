#pragma once
// One saver at a time in a user's session: a saver started while another one
// runs (a host that starts it twice, a user who runs /s again) would cover the
// first, and a key would end only the one on top. The second leaves the
// screen to the first: it ends at once, with status 0.

#include <optional>
#include <string>

#include "command_line.h"
#include "session_lock.h"

namespace velmora {

struct SaverTurn {
  // Held to the end of the run; nothing for runs that are not a saver.
  std::optional<SessionLock> lock;
  // Another saver runs: end at once with status 0, this line on standard error.
  bool anotherRuns = false;
  std::string message;
};

// Only saver mode (/s) takes a turn; every other run goes ahead beside it.
SaverTurn TakeSaverTurn(const CommandLine& line);

}  // namespace velmora
