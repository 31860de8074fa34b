#pragma once
// The largest texture side of the OpenGL driver the viewers will draw with.

#include <future>

namespace velmora {

// Asked on a thread of its own, through an off-screen context, while the
// program builds its windows: loading the driver is the longest step on the
// way to the first frame, and the viewers' context then finds it loaded. The
// engine decodes custom pictures to at most this size. Without a context, the
// pictures' default limit.
std::future<int> AskLargestTextureSide();

}  // namespace velmora
