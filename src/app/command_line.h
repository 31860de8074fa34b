#pragma once
// The one command line of every Velmora program: the saver under X
// screen-saver hosts, the display-free --snapshot / --dump-scene commands and
// velmora-bench. One table of options (command_line.cpp) says which program
// takes which option; every program takes every settings override
// (--molecules 200 --background space --light-color FF8040 --style NAME ...)
// with the same ranges, messages and exit status, and --help lists them once.
//
// Options take one or two dashes, because hosts pass "-root" and
// "-molecules 40"; with two dashes also "--name=value". For the program
// velmora, a command line whose first argument is not one of these options
// (/s, /c, /p 1234, -s, none) is read by the Windows-style mode table, as
// every command line of the Windows saver is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "idle_watch_options.h"
#include "settings_overrides.h"

namespace velmora {

// Which program reads the command line; each takes its own options.
enum class Program { Velmora, Headless, Bench, WindowsSaver };

enum class RunMode {
  // The Windows-style modes: no argument or /c, /s, /p ID, /a ID.
  Configuration,   // the options dialog
  Saver,           // full screen, until input
  Preview,         // inside the host's window, see window
  PasswordChange,  // the system's dialog for the saver's password, over window
  Host,      // velmora: a host's run, or a window of our own
  Headless,  // --snapshot and/or --dump-scene, without a display
  Bench,     // velmora-bench
  AddToXScreenSaver,  // velmora --add-to-xscreensaver; target is OwnWindow with --window
  Layer,     // velmora --layer: Wayland layer-shell surfaces, see layer
  IdleWatch,  // velmora --idle, --add-to-autostart, --remove-from-autostart: see idleWatch
  Help,      // --help or --version: print message to standard output, exit with exitStatus (0)
  Error,     // print message to standard error, exit with exitStatus (2)
};

enum class HostTarget {
  None,       // no target option: the caller opens its own window
  Root,       // --root without XSCREENSAVER_WINDOW: the root window
  WindowId,   // --window-id, or --root with XSCREENSAVER_WINDOW
  OwnWindow,  // --window
};

// --layer: the layer of the shell the surfaces go to. An overlay takes the
// keyboard and ends on input as the saver does; a background, under a lock
// screen or the desktop, ends only when asked to by signal.
enum class SurfaceLayer { None, Overlay, Background };

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// velmora's runs for a host, in a window of its own, or on the layer shell.
struct HostRunOptions {
  HostTarget target = HostTarget::None;
  std::uint32_t windowId = 0;  // with HostTarget::WindowId
  bool showFps = false;
  SurfaceLayer layer = SurfaceLayer::None;
};

// The display-free runs of velmora and velmora-headless. The snapshot's
// format follows its extension; a dump to "-" goes to standard output.
struct DrawingOptions {
  std::string snapshot;
  std::string dump;
  std::int64_t steps = 0;
  std::optional<PixelSize> size;  // the default is the snapshot's
  std::optional<std::uint32_t> seed;
};

// velmora-bench.
struct BenchOptions {
  std::optional<PixelSize> size;  // the default is the benchmark's
  std::optional<std::uint32_t> seed;
  std::int64_t frames = 60;
  std::int64_t warmup = 10;
  bool plain = false;
  bool defaultHeap = false;
  bool backgroundOnly = false;
};

struct CommandLine {
  RunMode mode = RunMode::Configuration;
  std::string message;
  int exitStatus = 0;

  Overrides overrides;  // every program

  // Preview: the window to draw into; PasswordChange: the dialog's parent.
  std::int64_t window = 0;

  // Each program's own; the others' stay as they are made.
  HostRunOptions host;
  DrawingOptions drawing;
  BenchOptions bench;
  IdleWatchOptions idleWatch;
};

// args are the arguments after the program name. xscreensaverWindow is the
// value of XSCREENSAVER_WINDOW, or nothing when it is not set.
CommandLine ParseCommandLine(Program program, const std::vector<std::string>& args,
                             std::optional<std::string_view> xscreensaverWindow);
// The same, reading XSCREENSAVER_WINDOW from the environment.
CommandLine ParseCommandLine(Program program, const std::vector<std::string>& args);

// Window ids as hosts write them: decimal or 0x hex, 1 to 0xFFFFFFFF.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

// One entry per option a program takes, in --help order.
struct OptionHelp {
  std::string name;   // without dashes
  std::string value;  // what follows the name, empty for switches
  std::string text;
};
std::vector<OptionHelp> OptionList(Program program);
// "velmora", "velmora-headless" or "velmora-bench", as messages begin.
std::string ProgramName(Program program);
// The --help text: a usage line, then a table of the options, one a line.
std::string Usage(Program program);

}  // namespace velmora
