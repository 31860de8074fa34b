#include "layer_front_end.h"

#include "layer_run.h"

namespace velmora {

int LayerFrontEnd::Show(const CommandLine& line) { return RunLayer(line); }

}  // namespace velmora
