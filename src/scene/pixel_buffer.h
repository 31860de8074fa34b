#pragma once
// Vectors of pixels (pictures, per-pixel buffers of a window) in pixel memory.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "pixel_memory.h"

namespace velmora {

// Pixel memory for large buffers, growing without zeroing the new bytes: every
// writer of pixels fills all of them, and zeroing a large picture first costs
// a whole extra pass over it.
template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixelMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreePixelMemory(p, n * sizeof(T)); }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};
using PixelBuffer = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

}  // namespace velmora
