#include "run_start.h"

namespace velmora {

std::optional<StyleLookup> StartEngineForRun(StylesStore& styles, EngineState& state, const Overrides& overrides,
                                             const std::function<void()>& before) {
  std::optional<StyleLookup> refused;
  styles.InitEngine([&] {
    if (before) before();
    refused = ApplyRunSettings(overrides, state);
    return !refused;
  });
  return refused;
}

}  // namespace velmora
