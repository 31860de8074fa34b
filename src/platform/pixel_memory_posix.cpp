// Pixel memory on POSIX systems: blocks from 2 MB on are aligned to the large
// page size and advised to use transparent huge pages (Linux), which cuts the
// page faults of filling them some five-hundredfold.

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#include "pixel_memory.h"

namespace velmora {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t Rounded(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* AllocatePixelMemory(std::size_t bytes) {
  if (bytes < kLargePage) return ::operator new(bytes);
  void* block = std::aligned_alloc(kLargePage, Rounded(bytes));
  if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  // Only advice: without large pages the block works as any other.
  (void)::madvise(block, Rounded(bytes), MADV_HUGEPAGE);
#endif
  return block;
}

void FreePixelMemory(void* block, std::size_t bytes) noexcept {
  if (bytes < kLargePage)
    ::operator delete(block);
  else
    std::free(block);
}

}  // namespace velmora
