#include "layer_input.h"

namespace velmora {

LayerInput InputOfLayer(SurfaceLayer layer) {
  const bool overlay = layer != SurfaceLayer::Background;
  return {overlay, overlay, PasswordRule::Never};
}

}  // namespace velmora
