#pragma once
// Commands that run without a display:
//   --snapshot FILE      draws what the saver shows into a PNG or JPEG file
//   --dump-scene FILE    writes settings, styles and scene as JSON ("-": standard output)
// with --size WxH (default 1024x768), --steps N animation steps (default 0),
// --seed N (fixes every molecule build's seed) and every settings override
// of the command line.

#include "command_line.h"

namespace velmora {

// Runs the display-free command of a parsed command line (mode Headless);
// returns the exit status: 0 done, 1 the engine start or the drawing failed
// (the files are still written where possible, the message goes to stderr),
// 2 a snapshot file of an unknown kind or a --style that names no style.
int RunHeadless(const CommandLine& line);

}  // namespace velmora
