#pragma once
// velmora --add-to-autostart and --remove-from-autostart: the XDG autostart
// entry that starts the idle watcher with the user's graphical session.

#include <filesystem>
#include <string>
#include <vector>

#include "idle_watch_options.h"

namespace velmora {

// $XDG_CONFIG_HOME/autostart/velmora.desktop (an absolute XDG_CONFIG_HOME
// only, as XDG's base-directory rules have it), else $HOME/.config/autostart/velmora.desktop;
// empty when neither is set.
std::filesystem::path AutostartEntryPath();

// The entry's text: program with arguments on its Exec line.
std::string AutostartEntry(const std::string& program, const std::vector<std::string>& arguments);

struct AutostartReport {
  int exitStatus = 0;  // 0 done (or nothing to do), 1 the file could not be written or removed
  std::string text;    // what was done, for standard output; the error for standard error
};

// Writes the entry whole through a temporary file renamed into place, making
// the folder when missing; nothing is written when the file already says the same.
// The entry runs program with the watcher's arguments of options.
AutostartReport AddToAutostart(const std::filesystem::path& entry, const std::string& program,
                               const IdleWatchOptions& options);
AutostartReport RemoveFromAutostart(const std::filesystem::path& entry);

}  // namespace velmora
