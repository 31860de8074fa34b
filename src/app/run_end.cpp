#include "run_end.h"

#include "end_requests.h"

namespace velmora {

void EndAsRequested(RunMode mode) {
  if (mode == RunMode::Host || mode == RunMode::Layer || mode == RunMode::IdleWatch) EndByRequestSignal();
}

}  // namespace velmora
