// Which triangles of a sphere can give a fragment: pure geometry, no GL.

#include "triangle_sieve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gl_view.h"
#include "hidden_spheres.h"
#include "scene.h"
#include "sphere_mesh.h"

namespace velmora {
namespace {

constexpr int kWidth = 640, kHeight = 480;

ViewSetup View() {
  Scene scene;
  const Camera& camera = scene.root().AddChild<Camera>();
  return ComputeView(camera, kWidth, kHeight);
}

Mat4 Placed(Vec3 centre, float radius) {
  Mat4 m;
  for (int i = 0; i < 3; ++i) m.at(i, i) = radius;
  m.at(0, 3) = centre.x;
  m.at(1, 3) = centre.y;
  m.at(2, 3) = centre.z;
  return m;
}

struct Point {
  double x, y;
};

// Window position of a mesh vertex, pixel centres on whole numbers plus 0.5.
Point Window(const SphereMesh& mesh, std::uint32_t i, const Mat4& m, const ViewSetup& v) {
  const float* p = mesh.vertices[i].position;
  const Vec3 e = TransformPoint(m, {p[0], p[1], p[2]});
  return {kWidth / 2.0 + v.focal_px * e.x / -e.z, kHeight / 2.0 + v.focal_px * e.y / -e.z};
}

double Cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

bool Inside(Point p, Point a, Point b, Point c) {
  const double u = Cross(a, b, p), w = Cross(b, c, p), z = Cross(c, a, p);
  return (u >= 0 && w >= 0 && z >= 0) || (u <= 0 && w <= 0 && z <= 0);
}

TEST(TriangleSieveTest, StripTrianglesFaceOutwardsAndLeaveOutThePoles) {
  struct Case {
    int slices, stacks;
    NormalDirection normals;
    std::size_t count;  // the strips' triangles less one a slice at each pole
  };
  const Case cases[] = {
      {16, 16, NormalDirection::Outside, 16 * 32 - 32},
      {16, 16, NormalDirection::Inside, 16 * 32 - 32},
      {8, 4, NormalDirection::Outside, 4 * 16 - 16},
  };
  for (const Case& c : cases) {
    const SphereMesh mesh = BuildSphereMesh(c.slices, c.stacks, c.normals);
    const std::vector<std::uint32_t> triangles = StripTriangles(mesh);
    ASSERT_EQ(triangles.size(), 3 * c.count) << c.slices << "x" << c.stacks;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
      const float* a = mesh.vertices[triangles[t]].position;
      const float* b = mesh.vertices[triangles[t + 1]].position;
      const float* d = mesh.vertices[triangles[t + 2]].position;
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
      const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
      const double outwards = n[0] * (a[0] + b[0] + d[0]) + n[1] * (a[1] + b[1] + d[1]) + n[2] * (a[2] + b[2] + d[2]);
      // Counter-clockwise seen from the side the normals point to.
      if (c.normals == NormalDirection::Outside) {
        EXPECT_GT(outwards, 0) << "triangle " << t / 3;
      } else {
        EXPECT_LT(outwards, 0) << "triangle " << t / 3;
      }
    }
  }
}

TEST(TriangleSieveTest, MarginOnlyForSpheresClearOfTheNearAndFarPlanes) {
  const ViewSetup v = View();
  const double inner = InnerRadius(BuildSphereMesh(16, 16, NormalDirection::Outside));
  struct Case {
    const char* name;
    Vec3 centre;
    float radius;
    bool sieved;
  };
  const Case cases[] = {
      {"in view", {3, 2, -60}, 2, true},
      {"far but in front of the far plane", {0, 0, -600}, 5, true},
      {"reaching the near plane", {0, 0, -1}, 1, false},
      {"around the eye", {0, 0, 0}, 5, false},
      {"reaching past the far plane", {0, 0, -700}, 5, false},
      {"far off to the side", {400, 0, -20}, 2, false},
  };
  for (const Case& c : cases) {
    const std::optional<double> margin =
        SieveMargin(MakeEyeSphere(Placed(c.centre, c.radius), inner, NormalDirection::Outside), v, kWidth, kHeight, 8);
    EXPECT_EQ(margin.has_value(), c.sieved) << c.name;
    if (margin) {
      EXPECT_GT(*margin, 1.0 / 256) << c.name;
      EXPECT_LT(*margin, 0.05) << c.name;
      // A coarser grid moves the vertices farther.
      const double coarse = SieveMargin(MakeEyeSphere(Placed(c.centre, c.radius), inner, NormalDirection::Outside), v,
                                        kWidth, kHeight, 4)
                                .value_or(0);
      EXPECT_GT(coarse, 1.0 / 16) << c.name;
    }
  }
}

// Sieves the sphere at centre with the cover of the given spheres.
std::vector<std::uint32_t> Sieve(const SphereMesh& mesh, const Mat4& placed, const std::vector<Mat4>& drawn) {
  const ViewSetup v = View();
  const double inner = InnerRadius(mesh) * (1.0 - 1e-6);
  std::vector<EyeSphere> spheres;
  for (const Mat4& m : drawn) spheres.push_back(MakeEyeSphere(m, inner, NormalDirection::Outside));
  HiddenSpheres hidden;
  std::vector<SphereFate> fates;
  hidden.Classify(spheres, v, kWidth, kHeight, fates);
  const EyeSphere eye = MakeEyeSphere(placed, inner, NormalDirection::Outside);
  const std::optional<double> margin = SieveMargin(eye, v, kWidth, kHeight, 8);
  EXPECT_TRUE(margin.has_value());
  std::vector<WindowVertex> window;
  std::vector<std::uint32_t> kept;
  SieveTriangles(mesh, StripTriangles(mesh), placed, v, kWidth, kHeight, margin.value_or(1), hidden,
                 hidden.HidingGap(eye, v), window, kept);
  return kept;
}

TEST(TriangleSieveTest, KeepsATriangleForEveryPixelCentreAFrontFaceCovers) {
  const ViewSetup v = View();
  const SphereMesh mesh = BuildSphereMesh(16, 16, NormalDirection::Outside);
  const std::vector<std::uint32_t> all = StripTriangles(mesh);
  struct Case {
    const char* name;
    Vec3 centre;
    float radius;
  };
  const Case cases[] = {
      {"a few pixels wide", {1.3f, -0.7f, -80}, 1},
      {"a dozen pixels wide", {-4, 3, -60}, 2},
      {"large and near", {0.5f, 0.2f, -12}, 3},
      {"cut by the window's edge", {13, 0, -40}, 2},
  };
  for (const Case& c : cases) {
    const Mat4 placed = Placed(c.centre, c.radius);
    const std::vector<std::uint32_t> kept = Sieve(mesh, placed, {placed});
    EXPECT_LT(kept.size(), all.size() / 2) << c.name << ": the back faces at least go";
    auto covered = [&](const std::vector<std::uint32_t>& list, Point p) {
      for (std::size_t t = 0; t < list.size(); t += 3) {
        const Point a = Window(mesh, list[t], placed, v), b = Window(mesh, list[t + 1], placed, v),
                    d = Window(mesh, list[t + 2], placed, v);
        if (Cross(a, b, d) > 0 && Inside(p, a, b, d)) return true;
      }
      return false;
    };
    int centres = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Point p{x + 0.5, y + 0.5};
        // Only near the sphere's outline, to keep the test quick.
        const double px = kWidth / 2.0 + v.focal_px * c.centre.x / -c.centre.z;
        const double py = kHeight / 2.0 + v.focal_px * c.centre.y / -c.centre.z;
        if (std::abs(p.x - px) > v.focal_px * c.radius / -c.centre.z * 1.2 + 2 ||
            std::abs(p.y - py) > v.focal_px * c.radius / -c.centre.z * 1.2 + 2)
          continue;
        if (!covered(all, p)) continue;
        ++centres;
        EXPECT_TRUE(covered(kept, p)) << c.name << ": pixel " << x << ", " << y;
      }
    EXPECT_GT(centres, 0) << c.name;
  }
}

TEST(TriangleSieveTest, LeavesOutTrianglesSurelyBehindADrawnSphere) {
  const SphereMesh mesh = BuildSphereMesh(16, 16, NormalDirection::Outside);
  const Mat4 far = Placed({1, 0, -80}, 2), near = Placed({0, 0, -30}, 1);
  const std::size_t alone = Sieve(mesh, far, {far}).size();
  const std::size_t behind = Sieve(mesh, far, {near, far}).size();
  EXPECT_GT(behind, 0u) << "part of it still shows";
  EXPECT_LT(behind, alone * 3 / 4);
  // A sphere behind it hides nothing of it.
  EXPECT_EQ(Sieve(mesh, near, {near, far}).size(), Sieve(mesh, near, {near}).size());
}

}  // namespace
}  // namespace velmora
