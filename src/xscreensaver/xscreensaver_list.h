#pragma once
// XScreenSaver's list of display modes (its `programs` setting) in the two
// files it takes it from: the user's ~/.xscreensaver, and the host's system
// defaults, an X resource file whose `*programs:` resource holds the list
// for users without a list of their own. Functions over file contents only.
//
// Both files are read as XScreenSaver reads them: a line that ends in a
// backslash goes on in the next one (a line ends in "\n" or in "\r\n", as a
// file saved on Windows has it); in the joined text "\n" ends one entry
// of the list. An entry is  [-] [VISUAL:] ["NAME"] COMMAND : a leading "-"
// switches it off, VISUAL "GL" asks for an OpenGL visual. Blank entries do
// not count. XScreenSaver numbers the entries from 1 (xscreensaver-command
// -select N), switched-off ones included.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct ScreenHack {
  bool enabled = true;
  std::string visual;   // empty for the default visual
  std::string name;     // the quoted name, or empty
  std::string command;  // what runs it, options included
  friend bool operator==(const ScreenHack&, const ScreenHack&) = default;
};

// The entries of an unescaped list, in order.
std::vector<ScreenHack> ParseScreenHacks(std::string_view list);

// The program an entry runs: the first word of its command without its folder.
std::string HackProgram(std::string_view command);

// The list of an X resource file (the last `programs` resource, under any
// binding such as "*programs"), unescaped; nothing when there is none.
std::optional<std::string> ResourceFilePrograms(std::string_view file);

// The list of a ~/.xscreensaver file (its last `programs:` setting),
// unescaped; nothing when there is none.
std::optional<std::string> InitFilePrograms(std::string_view file);

// Velmora's entry as it is added.
inline constexpr std::string_view kVelmoraProgram = "velmora";
ScreenHack VelmoraHack();

enum class ListChange {
  AlreadyOn,       // Velmora is in the list and switched on: nothing to write
  SwitchedOn,      // it was in the list, switched off; now it is on, in its place
  Added,           // one entry added at the end of the user's own list
  ListFromDefaults,  // the user had no list: the host's defaults with Velmora after them
};

struct InitFileEdit {
  ListChange change = ListChange::AlreadyOn;
  std::string file;   // the whole new ~/.xscreensaver (the old one for AlreadyOn)
  int entry = 0;      // Velmora's number in the list, from 1
  std::string error;  // why nothing can be done; when set, the rest means nothing
};

// Puts Velmora into the list of `initFile`, the user's ~/.xscreensaver
// (nothing when there is no such file). Everything else in the file stays
// as it was, byte for byte, and what is written ends its lines as the
// file's first line does ("\r\n" or "\n"). An entry added goes at the end
// of the list, so that every other entry keeps its number (and a `selected:`
// setting its meaning). Without a list of the user's (no file, no `programs:` setting,
// or an empty one) the host runs its defaults: then those are written as
// the user's list, with Velmora after them; without `hostDefaults` as well
// there is nothing to start from, and the edit is an error.
InitFileEdit AddVelmoraToInitFile(std::optional<std::string_view> initFile,
                                  const std::optional<std::string>& hostDefaults);

}  // namespace velmora
