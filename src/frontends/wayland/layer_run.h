#pragma once
// velmora --layer: the saver's scene on a layer-shell surface on every output
// of a Wayland compositor. Started as host runs are (styles file read only,
// settings from the command line); an overlay ends on input as the saver does,
// a background only on SIGTERM or SIGINT.

#include "command_line.h"

namespace velmora {

// Returns the exit status: 0 when ended, 1 when there is no compositor with a
// layer shell, no EGL, or the connection breaks.
int RunLayer(const CommandLine& line);

}  // namespace velmora
