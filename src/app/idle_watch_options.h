#pragma once
// The command line of the idle watcher and of its autostart entry:
//   velmora --idle SECONDS [--lock-after SECONDS]
//   velmora --add-to-autostart [SECONDS] [--lock-after SECONDS]
//   velmora --remove-from-autostart
// Kept apart from the program's other options: none of these mixes with them.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class IdleWatchCommand {
  None,                 // no option of these: the program's own command line goes on
  Watch,                // --idle
  AddToAutostart,       // --add-to-autostart
  RemoveFromAutostart,  // --remove-from-autostart
};

// The autostart entry's idle time when none is given.
inline constexpr std::chrono::seconds kDefaultAutostartIdle{600};
// Longer than a day is no idle time anyone means.
inline constexpr std::chrono::seconds kLongestIdle{24 * 60 * 60};

struct IdleWatchOptions {
  IdleWatchCommand command = IdleWatchCommand::None;
  std::chrono::seconds idle{kDefaultAutostartIdle};
  std::optional<std::chrono::seconds> lockAfter;
  // Not empty: print it to standard error and exit with status 2.
  std::string error;
};

IdleWatchOptions ParseIdleWatchOptions(const std::vector<std::string>& args);

// The watcher's own arguments, as its autostart entry runs it.
std::vector<std::string> IdleWatchArguments(const IdleWatchOptions& options);

}  // namespace velmora
