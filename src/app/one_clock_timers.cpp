#include "one_clock_timers.h"

namespace velmora {

OneClockTimers::OneClockTimers(Session& session) : session_(session) { session_.SetOptionsTimer(&options_); }

OneClockTimers::~OneClockTimers() {
  session_.SetSaverTimer(nullptr);
  session_.SetOptionsTimer(nullptr);
}

std::uint64_t OneClockTimers::Tick(std::uint64_t ticks, ErrorView& errors) {
  const std::uint64_t steps = ticks * ((options_.Running() ? 1u : 0u) + (saver_.Running() ? 1u : 0u));
  for (std::uint64_t i = 0; i < steps; ++i) session_.AnimationTick(errors);
  return steps;
}

}  // namespace velmora
