#pragma once
// OpenGL entry points taken by name from whoever made the context (EGL, WGL,
// Qt), so that nothing links a GL library directly: the loader every set of
// entry points goes through, the renderer's and a context's own alike.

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

}  // namespace velmora
