#pragma once
// The OpenGL entry points the renderer calls, taken by name through the
// loader of gl_entry_points.h.

#include "gl_entry_points.h"

namespace velmora {

// X(name) for every gl<name> the renderer calls, and no other: a driver
// that lacks one the renderer never calls must not stop it drawing.
#define VELMORA_GL_FUNCTIONS(X)                                                                        \
  X(GetIntegerv) X(Viewport) X(ClearColor) X(ClearDepth) X(Clear) X(Enable) X(Disable) X(DepthFunc)     \
  X(DepthMask) X(CullFace) X(FrontFace) X(ShadeModel) X(Hint) X(MatrixMode) X(LoadMatrixf) X(Lightfv)   \
  X(Lightf) X(LightModelfv) X(LightModeli) X(Materialfv) X(Materialf) X(TexEnvi) X(GenTextures)        \
  X(DeleteTextures) X(BindTexture) X(TexImage2D) X(TexSubImage2D) X(TexParameteri) X(PixelStorei)       \
  X(GenLists) X(DeleteLists) X(NewList) X(EndList) X(CallList) X(Begin) X(End) X(Vertex3f) X(Normal3f)  \
  X(TexCoord2f) X(Flush) X(GenBuffers) X(DeleteBuffers) X(BindBuffer) X(BufferData) X(EnableClientState)  \
  X(DisableClientState) X(VertexPointer) X(NormalPointer) X(TexCoordPointer) X(DrawElements)

struct GlFunctions {
  explicit GlFunctions(const GlProcLoader& load);

  VELMORA_GL_FUNCTIONS(VELMORA_GL_ENTRY_POINT_MEMBER)
};

}  // namespace velmora
