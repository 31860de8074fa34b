#pragma once
// Draws a Scene through a Camera with OpenGL's fixed-function pipeline
// (compatibility profile): per-vertex lighting, smooth shading, back faces
// culled, depth test, textures mip-mapped and repeated. Qt-free: it takes its
// GL entry points from whoever made the context.

#include <cstddef>
#include <functional>
#include <memory>

#include "color.h"
#include "scene.h"

namespace velmora {

class GlRenderer {
 public:
  using ProcLoader = std::function<void*(const char*)>;

  // What the last Render drew, for tests and the benchmark.
  struct Stats {
    int spheres_drawn = 0;
    int spheres_outside_view = 0;      // bounding sphere outside the view volume
    int spheres_behind_background = 0;  // wholly outside an enclosing inside-out sphere
    int spheres_behind_spheres = 0;     // every pixel it could reach surely shows a nearer one
    int spheres_empty = 0;              // radius 0: no pixels
    // Of the spheres drawn, triangles drawn and triangles left out (no pixel
    // centre, facing away or surely behind a nearer sphere).
    int triangles_drawn = 0;
    int triangles_left_out = 0;
  };

  // A context must be current. Throws std::runtime_error naming an entry
  // point the loader cannot give.
  explicit GlRenderer(ProcLoader load);
  ~GlRenderer();                         // the context must be current; frees GL objects
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws the scene through the camera into a width x height viewport.
  void Render(const Scene& scene, const Camera& camera, int width, int height, Color4 background = {0, 0, 0, 1});

  // Plain drawing: every sphere's full mesh from a display list, nothing
  // skipped. Gives the same pixels as the default path, only slower; the
  // benchmark measures against it.
  void SetPlain(bool plain);

  const Stats& LastStats() const;
  // GL textures held for pictures drawn by the last Render.
  std::size_t CachedTextureCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
