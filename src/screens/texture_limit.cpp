#include "texture_limit.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "picture.h"

namespace velmora {

int LargestTextureSide() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface)) return kDefaultPictureSideLimit;
  GLint side = 0;
  context.functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  context.doneCurrent();
  return side > 0 ? side : kDefaultPictureSideLimit;
}

}  // namespace velmora
