// The camera's view: field of view, clip planes and where scene points land.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "gl_view.h"
#include "scene.h"

namespace velmora {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(ViewTest, FieldOfViewAndClipPlanesFollowTheViewerSize) {
  struct Case {
    int width, height;
    double across, upDown, nearPlane;  // degrees, degrees, scene units
  };
  const Case cases[] = {{1024, 768, 107.1, 90.9, 0.369}, {1920, 1080, 137.0, 110.0, 0.197}, {335, 446, 47.8, 61.1, 0.847}};
  Scene scene;
  Camera& camera = scene.root().AddChild<Camera>();
  for (const Case& c : cases) {
    const ViewSetup v = ComputeView(camera, c.width, c.height);
    EXPECT_NEAR(v.focal_px, 377.95, 0.005);
    EXPECT_NEAR(2 * std::atan(v.half_width_slope) / kDeg, c.across, 0.05) << c.width;
    EXPECT_NEAR(2 * std::atan(v.half_height_slope) / kDeg, c.upDown, 0.05) << c.height;
    EXPECT_NEAR(v.near_plane, c.nearPlane, 0.0005) << c.width;
    EXPECT_NEAR(v.far_plane, c.nearPlane + 700, 0.0005) << c.width;
  }
}

// Where a scene point lands, in pixels right of and above the viewer's centre.
std::pair<double, double> PixelOffset(const ViewSetup& v, Vec3 p, int width, int height) {
  const Vec3 e = TransformPoint(v.view, p);
  const Mat4& m = v.projection;
  const double cx = m.at(0, 0) * e.x + m.at(0, 2) * e.z, cy = m.at(1, 1) * e.y + m.at(1, 2) * e.z;
  const double w = m.at(3, 2) * e.z;
  return {cx / w * width / 2, cy / w * height / 2};
}

TEST(ViewTest, PointsLandFocalLengthTimesSlopeFromTheCentre) {
  struct Case {
    Vec3 cameraPosition;
    Vec3 target;  // (0, 0, 0): no target
    Vec3 point;
    double wantRight, wantUp;
  };
  const double f = 50.0 * 2 * 96 / 25.4;
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {10, 0, -100}, f * 0.1, 0},
      {{0, 0, 0}, {0, 0, 0}, {-30, 20, -50}, -f * 0.6, f * 0.4},
      {{0, 0, 5}, {0, 0, 0}, {1, 2, -45}, f * 1 / 50.0, f * 2 / 50.0},
      // Looking at a target to the right (+X): scene -Z then lies to the left.
      {{0, 0, 0}, {100, 0, 0}, {100, 10, -20}, -f * 0.2, f * 0.1},
  };
  for (const Case& c : cases) {
    Scene scene;
    Camera& camera = scene.root().AddChild<Camera>();
    camera.SetPosition(c.cameraPosition);
    if (!(c.target == Vec3{0, 0, 0})) {
      auto& target = scene.root().AddChild<Group>();
      target.SetPosition(c.target);
      camera.SetTargetObject(&target);
    }
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{640, 480}}) {
      const ViewSetup v = ComputeView(camera, w, h);
      const auto [right, up] = PixelOffset(v, c.point, w, h);
      EXPECT_NEAR(right, c.wantRight, 1e-3 * f) << w;
      EXPECT_NEAR(up, c.wantUp, 1e-3 * f) << w;
    }
  }
}

}  // namespace
}  // namespace velmora
