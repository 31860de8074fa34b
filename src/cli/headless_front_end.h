#pragma once
// The display-free front end: --snapshot and --dump-scene.

#include "front_end.h"

namespace velmora {

class HeadlessFrontEnd : public FrontEnd {
 public:
  bool Shows(RunMode mode) const override { return mode == RunMode::Headless; }
  int Show(const CommandLine& line) override;
};

}  // namespace velmora
