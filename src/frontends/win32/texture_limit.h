#pragma once
// The largest texture side of the OpenGL driver the saver's windows draw with.

namespace velmora {

// Asked through a context of its own on a hidden window, once the first custom
// picture is decoded; the context current before stays current. Without a
// context, the pictures' default limit.
int AskLargestTextureSide();

}  // namespace velmora
