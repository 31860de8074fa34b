#include "sphere_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "math3d.h"

namespace velmora {

namespace {

// Cosine and sine of an angle in degrees, exact at whole quarter turns so that
// the poles and the seam land on exactly the same points.
std::pair<double, double> CosSinDegrees(double degrees) {
  const double quarters = degrees / 90.0;
  if (quarters == std::floor(quarters)) {
    switch ((static_cast<long long>(quarters) % 4 + 4) % 4) {
      case 0: return {1.0, 0.0};
      case 1: return {0.0, 1.0};
      case 2: return {-1.0, 0.0};
      default: return {0.0, -1.0};
    }
  }
  const double r = degrees * std::numbers::pi / 180.0;
  return {std::cos(r), std::sin(r)};
}

DVec3 Position(const SphereVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

}  // namespace

SphereMesh BuildSphereMesh(int slices, int stacks, NormalDirection normals) {
  SphereMesh mesh;
  if (slices < 1 || stacks < 1) return mesh;
  mesh.slices = slices;
  mesh.stacks = stacks;
  const float sign = normals == NormalDirection::Inside ? -1.0f : 1.0f;

  mesh.vertices.reserve(static_cast<std::size_t>((slices + 1) * (stacks + 1)));
  for (int j = 0; j <= stacks; ++j) {
    const auto [cosPhi, sinPhi] = CosSinDegrees(90.0 - 180.0 * j / stacks);
    for (int i = 0; i <= slices; ++i) {
      // The seam's second column takes the first one's position, not sin(360).
      const auto [cosTheta, sinTheta] = CosSinDegrees(i == slices ? 0.0 : 360.0 * i / slices);
      SphereVertex v{};
      v.position[0] = static_cast<float>(cosPhi * sinTheta);
      v.position[1] = static_cast<float>(sinPhi);
      v.position[2] = static_cast<float>(cosPhi * cosTheta);
      for (int k = 0; k < 3; ++k) v.normal[k] = sign * v.position[k];
      v.texcoord[0] = static_cast<float>(i) / static_cast<float>(slices);
      v.texcoord[1] = 1.0f - static_cast<float>(j) / static_cast<float>(stacks);
      mesh.vertices.push_back(v);
    }
  }

  mesh.strip_indices.reserve(static_cast<std::size_t>(stacks * mesh.StripLength()));
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i <= slices; ++i) {
      const std::uint32_t upper = mesh.Index(i, j);
      const std::uint32_t lower = mesh.Index(i, j + 1);
      if (normals == NormalDirection::Inside) {
        mesh.strip_indices.push_back(lower);
        mesh.strip_indices.push_back(upper);
      } else {
        mesh.strip_indices.push_back(upper);
        mesh.strip_indices.push_back(lower);
      }
    }
  }
  return mesh;
}

double InnerRadius(const SphereMesh& mesh) {
  double nearest = mesh.vertices.empty() ? 0.0 : 1.0;
  const int len = mesh.StripLength();
  for (int j = 0; j < mesh.stacks; ++j) {
    const std::uint32_t* strip = &mesh.strip_indices[static_cast<std::size_t>(j * len)];
    for (int k = 0; k + 2 < len; ++k) {
      const DVec3 a = Position(mesh.vertices[strip[k]]);
      const DVec3 n = Cross(Position(mesh.vertices[strip[k + 1]]) - a, Position(mesh.vertices[strip[k + 2]]) - a);
      const double length = Length(n);
      if (length < 1e-12) continue;  // no area, no plane
      nearest = std::min(nearest, std::abs(Dot(n, a)) / length);
    }
  }
  return nearest;
}

}  // namespace velmora
