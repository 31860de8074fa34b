#pragma once
// A way to show a run: a toolkit's windows, the Wayland layer shell, the
// display-free commands. A program lists the front ends it was built with,
// and each run goes to the first one that shows runs of its kind, as SDL
// picks its video driver.

#include "command_line.h"

namespace velmora {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual bool Shows(RunMode mode) const = 0;
  // Shows the run until it ends; returns the exit status.
  virtual int Show(const CommandLine& line) = 0;
};

}  // namespace velmora
