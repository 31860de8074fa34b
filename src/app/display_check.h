#pragma once
// Whether the window system a run needs is there, decided before the toolkit
// starts: without a display the toolkit aborts the process with a message
// about reinstalling the program, which tells a user nothing they can act on.

#include <optional>
#include <string>

#include "command_line.h"

namespace velmora {

// Where the toolkit will look for a display, as the front end reads it.
struct DisplayEnvironment {
  std::string x11{};            // $DISPLAY, empty when unset
  std::string wayland{};        // $WAYLAND_DISPLAY, empty when unset
  bool otherPlatform = false;  // the toolkit is told to draw on neither (offscreen, a frame buffer)
};

struct DisplayRefusal {
  std::string message;  // one line, for standard error
  int exitStatus = 1;
};

// Nothing when the run can go ahead: it needs no display (--help, --version,
// a bad command line, --snapshot, --dump-scene, --add-to-xscreensaver without
// --window, the password change of choice), or the one it needs is there.
// --root and --window-id need an X display (exit status kUsageExitStatus
// without one); everything else a graphical session of either kind.
std::optional<DisplayRefusal> CheckDisplay(const CommandLine& line, const DisplayEnvironment& environment);

}  // namespace velmora
