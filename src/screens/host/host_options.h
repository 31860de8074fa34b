#pragma once
// Command line of X screen-saver hosts (XScreenSaver and the programs that
// follow its convention). It is read before the Windows-style switches: a
// command line whose first argument is one of these options, or any "--"
// option, is a host command line; anything else (/s, /c, /p 1234, -s, none)
// is left to the Windows-style mode table.
//
// Options take one or two dashes, and "--name=value" as well as "--name value":
//   --root               draw into $XSCREENSAVER_WINDOW, or the root window without it
//   --window-id ID       draw into window ID (decimal or 0x hex); wins over the variable
//   --window             open an ordinary window of our own
//   --fps                show the frame rate in a corner
//   --help               list the options
//   --add-to-xscreensaver  add Velmora to the user's XScreenSaver list of
//                        display modes (with --window: report in a window too)
// and the settings overrides listed by HostOptionList(): they change the
// settings of this run only and are never written to the styles file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_state.h"
#include "record_fields.h"
#include "style_record.h"

namespace velmora {

// Exit status for a command line that cannot be used.
constexpr int kHostUsageExitStatus = 2;

enum class HostTarget {
  None,       // no target option: the caller opens its own window
  Root,       // --root without XSCREENSAVER_WINDOW: the root window
  WindowId,   // --window-id, or --root with XSCREENSAVER_WINDOW
  OwnWindow,  // --window
};

struct FieldOverride {
  Field field;
  std::int64_t value;
  friend bool operator==(const FieldOverride&, const FieldOverride&) = default;
};

struct Overrides {
  // In command-line order; a later value for the same field wins.
  std::vector<FieldOverride> fields;
  // --style NAME: the named style is made current before the fields are applied.
  std::optional<std::string> style;
};

struct HostOptions {
  HostTarget target = HostTarget::None;
  std::uint32_t windowId = 0;  // with HostTarget::WindowId
  bool showFps = false;
  Overrides overrides;
};

enum class HostParseOutcome {
  NotHost,  // a Windows-style command line
  Run,      // options holds what to do
  Help,     // print message to standard output, exit with exitStatus (0)
  AddToXScreenSaver,  // run that command; options.target is OwnWindow with --window
  Error,    // print message to standard error, exit with exitStatus (2)
};

struct HostParseResult {
  HostParseOutcome outcome = HostParseOutcome::NotHost;
  HostOptions options;
  std::string message;
  int exitStatus = 0;
};

// args are the arguments after the program name. xscreensaverWindow is the
// value of XSCREENSAVER_WINDOW, or nothing when it is not set.
HostParseResult ParseHostCommandLine(const std::vector<std::string>& args,
                                     std::optional<std::string_view> xscreensaverWindow);
// The same, reading XSCREENSAVER_WINDOW from the environment.
HostParseResult ParseHostCommandLine(const std::vector<std::string>& args);

// Window ids as hosts write them: decimal or 0x hex, 1 to 0xFFFFFFFF.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

// Changes exactly the fields named in overrides.fields; everything else,
// padding and reserved bytes included, stays as it was. overrides.style is
// not looked at here (see ApplyHostSettings).
void ApplyOverrides(const Overrides& overrides, StyleRecord& record);

struct StyleLookup {
  int index = -1;         // element of StyleTable, 0 for "Custom"; -1 on error
  std::string message;    // the error message when index is -1
  int exitStatus = 0;     // kHostUsageExitStatus when index is -1
};

// Finds a style by the name the style list shows: the named styles
// (elements 1..StyleCount-1, first match in list order), then "Custom" for
// element 0, then the same again ignoring letter case.
StyleLookup ResolveStyle(const EngineState& state, std::string_view name);

// Puts the host's settings into CurrentSettings: the whole record of
// --style NAME when given, then the field overrides. SelectedStyle, the
// style table and the file are left alone, so nothing of it is kept after
// the run unless the caller saves CurrentSettings. Returns the lookup error,
// if any, and then changes nothing.
std::optional<StyleLookup> ApplyHostSettings(const Overrides& overrides, EngineState& state);

// One entry per option, for --help.
struct HostOptionHelp {
  std::string_view name;   // without dashes
  std::string_view value;  // what follows the name, empty for switches
  std::string_view text;
};
const std::vector<HostOptionHelp>& HostOptionList();
std::string HostUsage();

}  // namespace velmora
