#include "run_start.h"

#include <exception>

namespace velmora {

std::optional<StyleLookup> StartEngineForRun(Session& session, EngineState& state, const Overrides& overrides,
                                             const std::function<void()>& before) {
  std::optional<StyleLookup> lookup;
  const std::optional<PictureError> missing = session.StartEngineOverMissingPicture([&] {
    if (before) before();
    lookup = ApplyRunSettings(overrides, state);
    return !lookup || lookup->exitStatus == 0;
  });
  if (missing) throw *missing;
  return lookup;
}

std::optional<int> StartHostRun(Session& session, EngineState& state, const Overrides& overrides,
                                std::ostream& errors) {
  try {
    if (const auto lookup = StartEngineForRun(session, state, overrides)) {
      errors << lookup->message << "\n";
      if (lookup->exitStatus != 0) return lookup->exitStatus;
    }
  } catch (const std::exception& error) {
    errors << "velmora: " << error.what() << "\n";
  }
  return std::nullopt;
}

}  // namespace velmora
