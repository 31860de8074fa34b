#pragma once
// Commands that run without a display:
//   --snapshot FILE.png     draws what the saver shows into a PNG
//   --dump-scene FILE.json  writes settings, styles and scene as JSON
// with --size WxH (default 1024x768), --steps N animation steps (default 0)
// and --seed N (fixes every molecule build's seed).

namespace velmora {

// True when the command line asks for --snapshot or --dump-scene.
bool IsHeadlessCommand(int argc, char** argv);

// Runs the command; returns the exit status: 0 done, 1 the engine start or
// the drawing failed (the files are still written where possible, the
// message goes to stderr), 2 bad options.
int RunHeadless(int argc, char** argv);

}  // namespace velmora
