#pragma once
// The idle watcher's front end: velmora --idle, --add-to-autostart and
// --remove-from-autostart, put together from the app's decisions and the
// system's adapters.

#include "front_end.h"

namespace velmora {

class IdleFrontEnd : public FrontEnd {
 public:
  bool Shows(RunMode mode) const override { return mode == RunMode::IdleWatch; }
  // The watcher until SIGTERM or SIGINT, or the autostart entry's change.
  int Show(const CommandLine& line) override;
};

}  // namespace velmora
