#include "gl_heap_tuning.h"

#include <malloc.h>

namespace velmora {

bool KeepFreedMemoryForRendering() {
#if defined(__GLIBC__)
  // Bytes. 32 MiB is the largest mmap threshold glibc accepts on 64-bit; blocks
  // below it come from the heap and are reused. Trimming waits for 512 MiB free.
  constexpr int kMmapThreshold = 32 * 1024 * 1024;
  constexpr int kTrimThreshold = 512 * 1024 * 1024;
  const bool mmapOk = mallopt(M_MMAP_THRESHOLD, kMmapThreshold) != 0;
  const bool trimOk = mallopt(M_TRIM_THRESHOLD, kTrimThreshold) != 0;
  return mmapOk && trimOk;
#else
  return true;
#endif
}

}  // namespace velmora
