#pragma once
// The largest texture side of the OpenGL driver the viewers will draw with.

namespace velmora {

// Asks a context made for the purpose; the engine decodes custom pictures to at
// most this size. Without a context, the pictures' default limit.
int LargestTextureSide();

}  // namespace velmora
