// Which spheres a frame may skip: the view volume, the background around the
// eye and nearer spheres. Pure geometry; no GL.

#include "hidden_spheres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gl_view.h"
#include "scene.h"
#include "sphere_mesh.h"

namespace velmora {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

double MeshInnerRadius() {
  static const double inner = InnerRadius(BuildSphereMesh(16, 16, NormalDirection::Outside)) * (1.0 - 1e-6);
  return inner;
}

// A 16 x 16 sphere of the given radius at an eye-frame position, squashed
// along Z by squash.
EyeSphere Ball(Vec3 centre, float radius, NormalDirection normals = NormalDirection::Outside, float squash = 1) {
  Mat4 m;
  m.at(0, 0) = radius;
  m.at(1, 1) = radius;
  m.at(2, 2) = radius * squash;
  m.at(0, 3) = centre.x;
  m.at(1, 3) = centre.y;
  m.at(2, 3) = centre.z;
  return MakeEyeSphere(m, MeshInnerRadius(), normals);
}

EyeSphere Background(Vec3 centre = {0, 0, 0}) { return Ball(centre, 500, NormalDirection::Inside); }

// The saver's camera at rest, looking along -Z.
ViewSetup View(int width = kWidth, int height = kHeight) {
  Scene scene;
  const Camera& camera = scene.root().AddChild<Camera>();
  return ComputeView(camera, width, height);
}

std::vector<SphereFate> Fates(const std::vector<EyeSphere>& spheres, const ViewSetup& v = View()) {
  HiddenSpheres hidden;
  std::vector<SphereFate> fates;
  hidden.Classify(spheres, v, kWidth, kHeight, fates);
  return fates;
}

const char* Name(SphereFate f) {
  switch (f) {
    case SphereFate::Draw: return "Draw";
    case SphereFate::Empty: return "Empty";
    case SphereFate::OutsideView: return "OutsideView";
    case SphereFate::BehindBackground: return "BehindBackground";
    case SphereFate::BehindSpheres: return "BehindSpheres";
  }
  return "?";
}

TEST(HiddenSpheresTest, EyeSphereTakesCentreAndScalesFromTheModelview) {
  const EyeSphere round = Ball({3, -4, -50}, 2.5f);
  EXPECT_FLOAT_EQ(round.centre.x, 3);
  EXPECT_FLOAT_EQ(round.centre.y, -4);
  EXPECT_FLOAT_EQ(round.centre.z, -50);
  EXPECT_DOUBLE_EQ(round.largest_scale, 2.5);
  EXPECT_DOUBLE_EQ(round.smallest_scale, 2.5);
  EXPECT_TRUE(round.Round());

  const EyeSphere squashed = Ball({0, 0, -50}, 4, NormalDirection::Outside, 0.5f);
  EXPECT_DOUBLE_EQ(squashed.largest_scale, 4);
  EXPECT_DOUBLE_EQ(squashed.smallest_scale, 2);
  EXPECT_FALSE(squashed.Round());
}

// One sphere behind the saver's background, alone in the view.
TEST(HiddenSpheresTest, ViewVolumeAndBackgroundDecideALoneSphere) {
  const ViewSetup v = View();
  const float edge = static_cast<float>(v.half_width_slope * 100);  // left edge of the view at depth 100
  struct Case {
    const char* name;
    Vec3 centre;
    float radius;
    SphereFate want;
  };
  const Case cases[] = {
      {"in front, in view", {0, 0, -100}, 4, SphereFate::Draw},
      {"radius 0", {0, 0, -100}, 0, SphereFate::Empty},
      {"behind the eye", {0, 0, 100}, 4, SphereFate::OutsideView},
      {"around the eye", {0, 0, 0}, 4, SphereFate::Draw},
      {"beyond the far plane", {0, 0, -720}, 4, SphereFate::OutsideView},
      {"left of the view", {-2 * edge, 0, -100}, 4, SphereFate::OutsideView},
      {"reaching into the view from the left", {-edge - 3, 0, -100}, 4, SphereFate::Draw},
      {"above the view", {0, 200, -100}, 4, SphereFate::OutsideView},
      {"outside the background", {0, 0, -600}, 4, SphereFate::BehindBackground},
      {"crossing the background", {0, 0, -500}, 4, SphereFate::Draw},
      {"a hair outside the background: too close to trust the depth test", {0, 0, -504.5f}, 4, SphereFate::Draw},
  };
  for (const Case& c : cases) {
    const std::vector<SphereFate> fates = Fates({Background(), Ball(c.centre, c.radius)}, v);
    EXPECT_EQ(fates[0], SphereFate::Draw) << c.name;
    EXPECT_STREQ(Name(fates[1]), Name(c.want)) << c.name;
  }
}

// A far sphere (0, 0, -100), radius 4, behind or beside a nearer one.
TEST(HiddenSpheresTest, NearerSpheresHideOnlyWhatTheySurelyCover) {
  struct Case {
    const char* name;
    EyeSphere nearer;
    bool nearerFirst;
    SphereFate want;
  };
  const EyeSphere far = Ball({0, 0, -100}, 4);
  const Case cases[] = {
      {"behind a nearer, larger sphere", Ball({0, 0, -50}, 10), true, SphereFate::BehindSpheres},
      {"behind it, listed first", Ball({0, 0, -50}, 10), false, SphereFate::BehindSpheres},
      {"peeking out beside it", Ball({30, 0, -50}, 10), true, SphereFate::Draw},
      {"behind a smaller sphere", Ball({0, 0, -50}, 1), true, SphereFate::Draw},
      {"behind an inside-out sphere, whose outside is culled", Ball({0, 0, -50}, 10, NormalDirection::Inside), true,
       SphereFate::Draw},
      {"behind a squashed sphere", Ball({0, 0, -50}, 10, NormalDirection::Outside, 0.5f), true, SphereFate::Draw},
      {"behind a sphere around the eye, which shows nothing", Ball({0, 0, -5}, 10), true, SphereFate::Draw},
      {"behind a sphere that the near plane cuts", Ball({0, 0, -10}, 9.95f), true, SphereFate::Draw},
  };
  for (const Case& c : cases) {
    const std::vector<SphereFate> fates = Fates(c.nearerFirst ? std::vector{c.nearer, far} : std::vector{far, c.nearer});
    EXPECT_STREQ(Name(fates[c.nearerFirst ? 1 : 0]), Name(c.want)) << c.name;
  }
  // Inside a nearer sphere's ball, its facets may let it show.
  EXPECT_EQ(Fates({Ball({0, 0, -50}, 10), Ball({0, 0, -50}, 9.9f)})[1], SphereFate::Draw);
  // Three in a row: the nearest hides both others.
  const std::vector<SphereFate> chain = Fates({Ball({0, 0, -30}, 20), Ball({0, 0, -70}, 10), far});
  EXPECT_EQ(chain[0], SphereFate::Draw);
  EXPECT_EQ(chain[1], SphereFate::BehindSpheres);
  EXPECT_EQ(chain[2], SphereFate::BehindSpheres);
}

// Where the ray through a pixel centre enters a ball, if it does.
std::optional<double> Entry(Vec3 c, double r, int x, int y, const ViewSetup& v) {
  const double rx = (x + 0.5 - kWidth / 2.0) / v.focal_px, ry = (y + 0.5 - kHeight / 2.0) / v.focal_px;
  const double a = rx * rx + ry * ry + 1, b = rx * c.x + ry * c.y - c.z;
  const double disc = b * b - a * (static_cast<double>(Dot(c, c)) - r * r);
  if (disc < 0 || b <= 0) return std::nullopt;
  return (b - std::sqrt(disc)) / a;
}

// In a crowd of spheres, every pixel that a hidden sphere could reach shows a
// drawn sphere's inner ball nearer than the hidden one's bounding ball.
TEST(HiddenSpheresTest, EveryPixelOfAHiddenSphereShowsADrawnOneInFront) {
  const ViewSetup v = View();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<EyeSphere> spheres{Background()};
  for (int i = 0; i < 400; ++i) {
    const float depth = 20 + 200 * unit(random);
    spheres.push_back(Ball({(unit(random) - 0.5f) * depth, (unit(random) - 0.5f) * depth, -depth}, 1 + 7 * unit(random)));
  }
  const std::vector<SphereFate> fates = Fates(spheres, v);
  int hidden = 0, drawn = 0;
  for (std::size_t i = 0; i < spheres.size(); ++i) {
    drawn += fates[i] == SphereFate::Draw;
    if (fates[i] != SphereFate::BehindSpheres) continue;
    ++hidden;
    const EyeSphere& s = spheres[i];
    const double depth = -s.centre.z, spread = v.focal_px * s.largest_scale / (depth - s.largest_scale) + 2;
    const double px = kWidth / 2.0 + v.focal_px * s.centre.x / depth, py = kHeight / 2.0 + v.focal_px * s.centre.y / depth;
    for (int y = std::max(0, static_cast<int>(py - spread)); y <= std::min(kHeight - 1, static_cast<int>(py + spread)); ++y)
      for (int x = std::max(0, static_cast<int>(px - spread)); x <= std::min(kWidth - 1, static_cast<int>(px + spread)); ++x) {
        const std::optional<double> own = Entry(s.centre, s.largest_scale, x, y, v);
        if (!own) continue;
        bool covered = false;
        for (std::size_t j = 0; j < spheres.size() && !covered; ++j) {
          if (fates[j] != SphereFate::Draw || spheres[j].normals != NormalDirection::Outside) continue;
          const std::optional<double> front = Entry(spheres[j].centre, spheres[j].inner_radius * spheres[j].smallest_scale, x, y, v);
          covered = front && *front < *own;
        }
        ASSERT_TRUE(covered) << "sphere " << i << " shows at pixel (" << x << ", " << y << ")";
      }
  }
  EXPECT_GT(hidden, 10);
  EXPECT_GT(drawn, 20);
}

// Every pixel whose centre's ray meets a drawn sphere's inner ball is covered
// from just beyond where the ray enters it, and no other pixel: spheres of all
// sizes and places, worked out pixel by pixel here, outline pixels included.
TEST(HiddenSpheresTest, CoverFollowsTheInnerBallToTheLastPixel) {
  const ViewSetup v = View();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0, 1);
  HiddenSpheres hidden;
  std::vector<SphereFate> fates;
  int edges = 0;
  for (int i = 0; i < 150; ++i) {
    const float depth = 3 + 150 * unit(random) * unit(random);
    const float radius = (0.02f + 0.9f * unit(random) * unit(random)) * depth / 2;
    const EyeSphere s = Ball({(unit(random) - 0.5f) * 1.5f * depth, (unit(random) - 0.5f) * depth, -depth}, radius);
    hidden.Classify(std::vector{s}, v, kWidth, kHeight, fates);
    ASSERT_EQ(fates[0], SphereFate::Draw) << "sphere " << i;
    const Vec3 c = s.centre;
    const double rho = s.inner_radius * s.smallest_scale * (1.0 - 1e-3);
    const double far2 = static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y +
                        static_cast<double>(c.z) * c.z - rho * rho;
    const double spread = v.focal_px * s.largest_scale / (depth - s.largest_scale) + 3;
    const double px = kWidth / 2.0 + v.focal_px * c.x / depth, py = kHeight / 2.0 + v.focal_px * c.y / depth;
    for (int y = std::max(0, static_cast<int>(py - spread)); y <= std::min(kHeight - 1, static_cast<int>(py + spread)); ++y)
      for (int x = std::max(0, static_cast<int>(px - spread)); x <= std::min(kWidth - 1, static_cast<int>(px + spread)); ++x) {
        const double rx = (x + 0.5 - kWidth / 2.0) / v.focal_px, ry = (y + 0.5 - kHeight / 2.0) / v.focal_px;
        const double a = rx * rx + ry * ry + 1.0, b = rx * c.x + ry * c.y - c.z;
        const double disc = b * b - a * far2;
        if (disc < 0 || b <= 0) {
          ASSERT_FALSE(hidden.CoveredPixels(x, x, y, y, std::numeric_limits<double>::max()))
              << "sphere " << i << " covers pixel (" << x << ", " << y << ")";
          continue;
        }
        edges += disc < 1e-3 * b * b;
        const float bound = static_cast<float>((b - std::sqrt(disc)) / a * (1.0 + 1.2e-6));
        ASSERT_TRUE(hidden.CoveredPixels(x, x, y, y, std::nextafter(bound, INFINITY)))
            << "sphere " << i << " leaves pixel (" << x << ", " << y << ") uncovered";
        ASSERT_FALSE(hidden.CoveredPixels(x, x, y, y, bound)) << "sphere " << i << " pixel (" << x << ", " << y << ")";
      }
  }
  EXPECT_GT(edges, 100);  // rays that graze the ball were among them
}

}  // namespace
}  // namespace velmora
