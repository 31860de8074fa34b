#include "host_run_start.h"

#include <utility>

#include "end_requests.h"
#include "run_start.h"

namespace velmora {

HostRun::HostRun(Session& session, EngineState& state, Overrides overrides)
    : session_(session), state_(state), overrides_(std::move(overrides)) {}

std::optional<int> HostRun::Start(std::ostream& errors) {
  EndAtOnceOnRequest(true);
  const std::optional<int> refused = StartHostRun(session_, state_, overrides_, errors);
  EndAtOnceOnRequest(false);
  return refused;
}

void HostRun::Animate(TimerView& saverTimer) {
  session_.SetSaverTimer(&saverTimer);
  session_.AnimateSaverIfStarted();
}

}  // namespace velmora
