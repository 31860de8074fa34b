#include "random_source.h"

#include <chrono>

namespace velmora {

RandomSource::RandomSource(std::function<std::uint32_t()> clock) : clock_(std::move(clock)) {}

std::int32_t RandomSource::Below(std::int32_t n) {
  ++draw_count_;
  state_ = state_ * 0x08088405u + 1u;
  if (n <= 0) return 0;
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(n)) >> 32);
}

std::int64_t RandomSource::Between(std::int64_t a, std::int64_t b) {
  ++draw_count_;
  state_ = state_ * 0x08088405u + 1u;
  if (b <= a) return a;
  // The range stays below 2^32, so the product fits 64 bits.
  const auto range = static_cast<std::uint64_t>(b - a);
  return a + static_cast<std::int64_t>((static_cast<std::uint64_t>(state_) * range) >> 32);
}

void RandomSource::Reseed() { state_ = fixed_seed_ ? *fixed_seed_ : clock_(); }

void RandomSource::FixSeed(std::uint32_t seed) { fixed_seed_ = seed; }

std::uint32_t HighResolutionClockLow32() {
  return static_cast<std::uint32_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace velmora
