#pragma once
// The engine's one generator of uniform integers, shared by the molecule build
// and the animation step. It is a 32-bit linear congruential generator whose
// draw below n takes the high half of seed * n, so every draw costs one step.

#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

class RandomSource {
 public:
  // clock gives the 32-bit value that a build reseeds from.
  explicit RandomSource(std::function<std::uint32_t()> clock);

  // 0 <= r < n; 0 when n <= 0.
  std::int32_t Below(std::int32_t n);
  // a up to b - 1; a when b <= a. In 64 bits, so that bounds taken from a
  // damaged record (b - a up to 2^32 - 1) cannot overflow; for a range that
  // fits 32 bits the draw is exactly a + Below(b - a).
  std::int64_t Between(std::int64_t a, std::int64_t b);

  // Reseeds from the clock, or from the fixed seed when one is set.
  void Reseed();
  // Makes every later reseed use this seed, so that builds repeat.
  void FixSeed(std::uint32_t seed);
  void SetState(std::uint32_t state) { state_ = state; }
  std::uint32_t State() const { return state_; }

  // Draws made since construction; tests count a build's draws with it.
  std::uint64_t DrawCount() const { return draw_count_; }

 private:
  std::function<std::uint32_t()> clock_;
  std::optional<std::uint32_t> fixed_seed_;
  std::uint32_t state_ = 0;
  std::uint64_t draw_count_ = 0;
};

// The low 32 bits of the system's high-resolution clock.
std::uint32_t HighResolutionClockLow32();

}  // namespace velmora
