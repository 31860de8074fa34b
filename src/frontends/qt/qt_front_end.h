#pragma once
// The Qt front end: the Windows-style modes, the runs for X screen-saver
// hosts and --add-to-xscreensaver, in windows on X11 and on Wayland.

#include "front_end.h"

namespace velmora {

class QtFrontEnd : public FrontEnd {
 public:
  // argv[0], the program's name: the toolkit gets no other argument, since
  // every one is ours or the mode table's, and its own parser would take
  // "-style NAME", "-display" or "-geometry" for its options and warn.
  explicit QtFrontEnd(char* programName);

  bool Shows(RunMode mode) const override;
  int Show(const CommandLine& line) override;

 private:
  int argc_ = 1;
  char* argv_[2];
};

}  // namespace velmora
