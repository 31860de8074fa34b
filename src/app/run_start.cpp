#include "run_start.h"

namespace velmora {

std::optional<StyleLookup> StartEngineForRun(Session& session, EngineState& state, const Overrides& overrides,
                                             const std::function<void()>& before) {
  std::optional<StyleLookup> lookup;
  session.StartEngine([&] {
    if (before) before();
    lookup = ApplyRunSettings(overrides, state);
    return !lookup || lookup->exitStatus == 0;
  });
  return lookup;
}

}  // namespace velmora
