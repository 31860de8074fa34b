// Pixel memory on Windows: the ordinary heap; large pages there need a
// privilege a screen saver does not hold.

#include <new>

#include "pixel_memory.h"

namespace velmora {

void* AllocatePixelMemory(std::size_t bytes) { return ::operator new(bytes); }

void FreePixelMemory(void* block, std::size_t) noexcept { ::operator delete(block); }

}  // namespace velmora
