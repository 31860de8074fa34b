#pragma once

namespace velmora {

// Mesa's software rasteriser allocates and frees large blocks on every draw.
// With glibc's default thresholds each free gives the memory back to the
// system and the next draw faults it in again, thousands of pages a frame.
// Keeps freed memory in the process instead; call once at start-up, before
// the GL context is made. Returns false when the C library refused.
bool KeepFreedMemoryForRendering();

}  // namespace velmora
