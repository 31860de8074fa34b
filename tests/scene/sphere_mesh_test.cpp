// The sphere mesh of the backgrounds and molecules: strips, vertices, faces and inner radius.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "sphere_mesh.h"

namespace velmora {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

Vec3 Pos(const SphereVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 Nrm(const SphereVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

TEST(SphereMeshTest, StacksAndStripsHaveTheBackgroundsShape) {
  struct Case {
    int slices, stacks;
    NormalDirection normals;
  };
  const Case cases[] = {{16, 16, NormalDirection::Inside}, {16, 16, NormalDirection::Outside}, {7, 5, NormalDirection::Outside}};
  for (const Case& c : cases) {
    const SphereMesh m = BuildSphereMesh(c.slices, c.stacks, c.normals);
    EXPECT_EQ(m.vertices.size(), static_cast<std::size_t>((c.slices + 1) * (c.stacks + 1)));
    EXPECT_EQ(m.StripLength(), 2 * (c.slices + 1));
    EXPECT_EQ(m.strip_indices.size(), static_cast<std::size_t>(c.stacks * m.StripLength()));
    for (int j = 0; j < c.stacks; ++j) {
      const std::uint32_t* strip = &m.strip_indices[static_cast<std::size_t>(j * m.StripLength())];
      // The first and last pair coincide in position but not in s.
      for (int k = 0; k < 2; ++k) {
        const SphereVertex& first = m.vertices[strip[k]];
        const SphereVertex& last = m.vertices[strip[m.StripLength() - 2 + k]];
        EXPECT_EQ(Pos(first), Pos(last));
        EXPECT_EQ(first.texcoord[0], 0.0f);
        EXPECT_EQ(last.texcoord[0], 1.0f);
      }
      // Each pair joins the upper edge of stack j with its lower edge.
      for (int i = 0; i <= c.slices; ++i) {
        const bool inside = c.normals == NormalDirection::Inside;
        EXPECT_EQ(strip[2 * i + (inside ? 1 : 0)], m.Index(i, j));
        EXPECT_EQ(strip[2 * i + (inside ? 0 : 1)], m.Index(i, j + 1));
      }
    }
  }
}

TEST(SphereMeshTest, VerticesTextureCoordinatesAndNormalsFollowLatitudeAndLongitude) {
  struct Case {
    int i, j;  // of the 16 x 16 mesh
    double phi, theta;
  };
  const Case cases[] = {{0, 0, 90, 0},       {0, 8, 0, 0},     {4, 8, 0, 90},     {8, 12, -45, 180},
                        {3, 5, 33.75, 67.5}, {16, 8, 0, 360}, {11, 16, -90, 247.5}};
  for (NormalDirection dir : {NormalDirection::Outside, NormalDirection::Inside}) {
    const SphereMesh m = BuildSphereMesh(16, 16, dir);
    for (const Case& c : cases) {
      const SphereVertex& v = m.vertices[m.Index(c.i, c.j)];
      const double phi = c.phi * kDeg, theta = c.theta * kDeg;
      const Vec3 want{static_cast<float>(std::cos(phi) * std::sin(theta)), static_cast<float>(std::sin(phi)),
                      static_cast<float>(std::cos(phi) * std::cos(theta))};
      EXPECT_NEAR(v.position[0], want.x, 1e-6) << c.i << "," << c.j;
      EXPECT_NEAR(v.position[1], want.y, 1e-6) << c.i << "," << c.j;
      EXPECT_NEAR(v.position[2], want.z, 1e-6) << c.i << "," << c.j;
      EXPECT_FLOAT_EQ(v.texcoord[0], static_cast<float>(c.theta / 360.0));
      EXPECT_FLOAT_EQ(v.texcoord[1], 1.0f - static_cast<float>(c.j) / 16.0f);
      const float sign = dir == NormalDirection::Inside ? -1.0f : 1.0f;
      EXPECT_NEAR(Dot(Nrm(v), Pos(v)), sign, 1e-6);
    }
  }
}

// Triangle k of a strip is (k, k+1, k+2), its first two swapped when k is odd,
// and counter-clockwise faces are front faces: they must face the way the
// normals point.
TEST(SphereMeshTest, FrontFacesFaceTheNormals) {
  for (NormalDirection dir : {NormalDirection::Outside, NormalDirection::Inside}) {
    const SphereMesh m = BuildSphereMesh(16, 16, dir);
    int checked = 0;
    for (int j = 0; j < m.stacks; ++j) {
      const std::uint32_t* strip = &m.strip_indices[static_cast<std::size_t>(j * m.StripLength())];
      for (int k = 0; k + 2 < m.StripLength(); ++k) {
        const Vec3 a = Pos(m.vertices[strip[k % 2 ? k + 1 : k]]);
        const Vec3 b = Pos(m.vertices[strip[k % 2 ? k : k + 1]]);
        const Vec3 c = Pos(m.vertices[strip[k + 2]]);
        const Vec3 face = Cross(b - a, c - a);
        if (Length(face) < 1e-6f) continue;  // at a pole
        const Vec3 normal = Nrm(m.vertices[strip[k]]) + Nrm(m.vertices[strip[k + 1]]) + Nrm(m.vertices[strip[k + 2]]);
        EXPECT_GT(Dot(face, normal), 0.0f) << "stack " << j << " triangle " << k;
        ++checked;
      }
    }
    EXPECT_EQ(checked, 16 * 32 - 2 * 16);  // all but the pole triangles
  }
}

// The mesh holds the ball of its inner radius: no point of a face comes nearer
// the centre, and the faces' centres come close to it.
TEST(SphereMeshTest, InnerRadiusIsTheNearestApproachOfTheFaces) {
  struct Case {
    int slices, stacks;
  };
  const Case cases[] = {{4, 2}, {8, 8}, {16, 16}, {24, 12}};
  double previous = 0;
  for (const Case& c : cases) {
    const SphereMesh m = BuildSphereMesh(c.slices, c.stacks, NormalDirection::Outside);
    const double inner = InnerRadius(m);
    EXPECT_GT(inner, previous) << c.slices << "x" << c.stacks;  // finer meshes lie closer to the sphere
    EXPECT_LT(inner, 1.0);
    previous = inner;
    double nearestCentre = 2;
    for (int j = 0; j < m.stacks; ++j) {
      const std::uint32_t* strip = &m.strip_indices[static_cast<std::size_t>(j * m.StripLength())];
      for (int k = 0; k + 2 < m.StripLength(); ++k) {
        const Vec3 a = Pos(m.vertices[strip[k]]), b = Pos(m.vertices[strip[k + 1]]), d = Pos(m.vertices[strip[k + 2]]);
        if (Length(Cross(b - a, d - a)) < 1e-6f) continue;
        for (double u : {0.0, 0.25, 0.5}) {
          for (double w : {0.0, 0.25, 0.5}) {
            const Vec3 p = a + (b - a) * static_cast<float>(u) + (d - a) * static_cast<float>(w);
            EXPECT_GE(Length(p), inner - 1e-6) << c.slices << "x" << c.stacks;
          }
        }
        nearestCentre = std::min(nearestCentre, static_cast<double>(Length((a + b + d) * (1.0f / 3))));
      }
    }
    EXPECT_LT(nearestCentre - inner, 0.5 * (1 - inner)) << c.slices << "x" << c.stacks;
  }
}

}  // namespace
}  // namespace velmora
