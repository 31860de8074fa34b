#pragma once
// velmora --add-to-xscreensaver: puts Velmora into the user's XScreenSaver
// list of display modes (see xscreensaver_list.h), so that the host's
// settings tool lists it and the host runs it.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

struct XScreenSaverFiles {
  std::filesystem::path initFile;                  // the user's ~/.xscreensaver
  std::vector<std::filesystem::path> hostDefaults;  // the first of these that exists is read
};

// $HOME/.xscreensaver (the folder XScreenSaver itself takes), and the host's
// system defaults where Debian and other systems keep them. An empty
// initFile when HOME is not set.
XScreenSaverFiles UsersXScreenSaverFiles();

// Where the file as it was before a change is kept.
std::filesystem::path BackupOf(const std::filesystem::path& initFile);

struct AddToXScreenSaverReport {
  int exitStatus = 0;  // 0 done (or nothing to do), 1 nothing could be written
  std::string text;    // what was done, for standard output; the error for standard error
};

// Reads the files, edits the list and writes the changed file: the new file
// is written beside the old one, then the old one goes to BackupOf(initFile)
// with its permissions (replacing whatever is there, a link included, never
// the file a link names), and only then does the new file take the old one's
// place, keeping its permissions. Nothing is written when Velmora is already
// there and switched on, and nothing is backed up when the new file cannot be.
AddToXScreenSaverReport AddToXScreenSaver(const XScreenSaverFiles& files);

}  // namespace velmora
