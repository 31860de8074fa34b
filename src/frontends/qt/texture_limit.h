#pragma once
// The largest texture side of the OpenGL driver the viewers will draw with.

namespace velmora {

// Asked through an off-screen context of its own; the engine decodes custom
// pictures to at most this size. Without a context, the pictures' default
// limit.
int AskLargestTextureSide();

}  // namespace velmora
