#pragma once
// The Wayland layer-shell front end: velmora --layer.

#include "front_end.h"

namespace velmora {

class LayerFrontEnd : public FrontEnd {
 public:
  bool Shows(RunMode mode) const override { return mode == RunMode::Layer; }
  int Show(const CommandLine& line) override;
};

}  // namespace velmora
