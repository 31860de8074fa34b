#include "run_start.h"

namespace velmora {

std::optional<StyleLookup> StartEngineForRun(Session& session, EngineState& state, const Overrides& overrides,
                                             const std::function<void()>& before) {
  std::optional<StyleLookup> refused;
  session.StartEngine([&] {
    if (before) before();
    refused = ApplyRunSettings(overrides, state);
    return !refused;
  });
  return refused;
}

}  // namespace velmora
