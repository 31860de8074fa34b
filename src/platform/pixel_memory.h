#pragma once
// Memory for large pixel buffers (decoded pictures, texture images). A fresh
// block of tens of megabytes costs more in page faults than the decoding that
// fills it; where the system offers large pages, such blocks ask for them.

#include <cstddef>

namespace velmora {

// Throws std::bad_alloc when the memory cannot be had.
void* AllocatePixelMemory(std::size_t bytes);
// bytes as given to AllocatePixelMemory.
void FreePixelMemory(void* block, std::size_t bytes) noexcept;

}  // namespace velmora
