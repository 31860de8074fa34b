#pragma once
// Which triangles of a small sphere can give a fragment at all. Most spheres
// of a frame cover a few dozen pixels with hundreds of triangles, and a
// triangle whose window-space bounds hold no pixel centre, or that faces away
// and is culled, adds nothing to the picture: leaving those out keeps every
// pixel while the driver transforms, sets up and bins a tenth of the work.

#include <cstdint>
#include <optional>
#include <vector>

#include "gl_view.h"
#include "hidden_spheres.h"
#include "math3d.h"
#include "sphere_mesh.h"

namespace velmora {

// The mesh's triangles, three vertex indices each, in the order and with the
// first two swapped on every second one of a strip, as a strip hands them to
// the rasteriser. Triangles with two vertices at one position have no area
// and are left out.
std::vector<std::uint32_t> StripTriangles(const SphereMesh& mesh);

// How far, in pixels, the window position of any vertex of the sphere may lie
// from where the driver puts it: float rounding, and snapping to a grid of
// subpixelBits bits. None when the sphere is not wholly and clearly between
// the near and the far plane: clipping could then make new triangles.
std::optional<double> SieveMargin(const EyeSphere& s, const ViewSetup& v, int width, int height, int subpixelBits);

// A vertex in the window, shifted so that pixel centres lie on whole
// numbers, with the pixel centres about it: those up to low lie more than the
// margin below, those above high more than the margin above.
struct WindowVertex {
  double x, y;
  double depth;         // eye frame
  double window_depth;  // 0 at the near plane, 1 at the far one
  int low_x, high_x, low_y, high_y;
};

// Appends to kept the triangles (three indices into mesh.vertices each) that
// may give a fragment when the mesh is drawn through modelview (eye <- unit
// sphere) into a width x height viewport, the back faces culled: those with a
// pixel centre within margin of their window bounds, unless clearly facing
// away, and unless every pixel centre about them surely shows a drawn sphere
// nearer than any of their corners by hidingGap (see HiddenSpheres). window
// is scratch.
void SieveTriangles(const SphereMesh& mesh, const std::vector<std::uint32_t>& triangles, const Mat4& modelview,
                    const ViewSetup& v, int width, int height, double margin, const HiddenSpheres& hidden,
                    double hidingGap, std::vector<WindowVertex>& window, std::vector<std::uint32_t>& kept);

}  // namespace velmora
