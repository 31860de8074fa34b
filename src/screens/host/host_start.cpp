#include "host_start.h"

namespace velmora {

std::optional<StyleLookup> StartEngineForHost(StylesStore& styles, EngineState& state, const Overrides& overrides) {
  std::optional<StyleLookup> refused;
  styles.InitEngine([&] {
    refused = ApplyHostSettings(overrides, state);
    return !refused;
  });
  return refused;
}

}  // namespace velmora
