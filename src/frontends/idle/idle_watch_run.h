#pragma once
// The idle watcher's front end: velmora --idle, --add-to-autostart and
// --remove-from-autostart, put together from the app's decisions and the
// system's adapters.

#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The exit status of the command these arguments give; nothing when they hold
// none of its options, for the program's own command line to go on.
std::optional<int> RunIdleWatchCommand(const std::vector<std::string>& args);

}  // namespace velmora
