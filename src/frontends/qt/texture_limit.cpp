#include "texture_limit.h"

#include <GL/gl.h>

#include <exception>

#include "offscreen_context.h"
#include "picture.h"

namespace velmora {

int AskLargestTextureSide() {
  try {
    const OffscreenContext context(1, 1);
    const auto getIntegerv = reinterpret_cast<void (*)(GLenum, GLint*)>(context.Loader()("glGetIntegerv"));
    GLint side = 0;
    if (getIntegerv) getIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? static_cast<int>(side) : kDefaultPictureSideLimit;
  } catch (const std::exception&) {
    return kDefaultPictureSideLimit;
  }
}

}  // namespace velmora
