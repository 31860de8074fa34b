#pragma once
// The triangles of a sphere of radius 1, as the renderer draws every Sphere:
// stacks from latitude 90 down to -90, each one triangle strip of slices + 1
// vertex pairs. Callers scale it by the sphere's radius.

#include <cstdint>
#include <vector>

#include "scene_objects.h"

namespace velmora {

struct SphereVertex {
  float position[3];  // on the unit sphere
  float normal[3];    // unit, outwards or towards the centre
  float texcoord[2];  // s = longitude / 360, t = 1 at the north pole
};

struct SphereMesh {
  int slices = 0;
  int stacks = 0;
  // Grid of (stacks + 1) rows of (slices + 1) vertices; row j lies at latitude
  // 90 - j * 180 / stacks, column i at longitude i * 360 / slices.
  std::vector<SphereVertex> vertices;
  // stacks strips of StripLength() indices each, stored one after another.
  std::vector<std::uint32_t> strip_indices;

  int StripLength() const { return 2 * (slices + 1); }
  std::uint32_t Index(int i, int j) const { return static_cast<std::uint32_t>(j * (slices + 1) + i); }
};

// Vertex (latitude phi, longitude theta) = (cos phi sin theta, sin phi, cos phi cos theta).
// Outside: each pair is (upper, lower), so faces seen from outside are counter-
// clockwise; Inside reverses the winding and turns the normals to the centre.
// The last column repeats the first one's position and normal exactly, with s = 1.
SphereMesh BuildSphereMesh(int slices, int stacks, NormalDirection normals);

// The nearest any face's plane comes to the centre (radius 1): the mesh holds
// the ball of this radius. 0 for an empty mesh.
double InnerRadius(const SphereMesh& mesh);

}  // namespace velmora
