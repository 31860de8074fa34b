#pragma once
// OpenGL entry points taken by name from whoever made the context (EGL, WGL,
// Qt), so that nothing links a GL library directly: the renderer's set here,
// and the loader every set of entry points goes through.

#include <functional>
#include <stdexcept>
#include <string>

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1  // declarations only: decltype needs them, nothing calls them
#endif
#include <GL/gl.h>
#include <GL/glext.h>

namespace velmora {

// The address of a GL entry point by name; nullptr when the driver has none.
using GlProcLoader = std::function<void*(const char*)>;

// Sets entry to the address of name, as its own type. Throws
// std::runtime_error naming the entry point when the loader has none.
template <class Entry>
void LoadGlEntryPoint(const GlProcLoader& load, const char* name, Entry& entry) {
  void* p = load(name);
  if (!p) throw std::runtime_error(std::string("OpenGL entry point missing: ") + name);
  entry = reinterpret_cast<Entry>(p);
}

// For a list X(name) of gl<name> entry points: a member of each one's own
// type, and its loading from a GlProcLoader called load.
#define VELMORA_GL_ENTRY_POINT_MEMBER(name) decltype(&::gl##name) name = nullptr;
#define VELMORA_GL_ENTRY_POINT_LOAD(name) LoadGlEntryPoint(load, "gl" #name, name);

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
