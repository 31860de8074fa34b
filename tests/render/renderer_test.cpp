// What the renderer draws: projection, the background's picture and light,
// lit atoms, hiding beyond the background, visibility and textures. Drawn
// offscreen and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine.h"
#include "picture_encoders.h"
#include "render_fixture.h"
#include "saver_scene.h"
#include "test_pictures.h"

namespace velmora {
namespace {

using test::Frame;
using test::Rgb;

constexpr double kDeg = std::numbers::pi / 180.0;
const double kFocal = 50.0 * 2 * 96 / 25.4;  // pixels

std::shared_ptr<const Picture> Solid(int r, int g, int b, int size = 8) {
  auto p = std::make_shared<Picture>();
  p->width = p->height = size;
  for (int i = 0; i < size * size; ++i)
    p->rgba.insert(p->rgba.end(), {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255});
  return p;
}

BuiltInPictures Pictures(const std::shared_ptr<const Picture>& first) {
  BuiltInPictures pictures;
  pictures.fill(first);
  return pictures;
}

// A sphere that shows its emission colour only, whatever the light.
Sphere& Marker(SceneObject& parent, Vec3 position, float radius, Color4 colour) {
  Sphere& s = parent.AddChild<Sphere>();
  s.SetPosition(position);
  s.SetRadius(radius);
  Material& m = s.EditMaterial();
  m.ambient = {0, 0, 0, 1};
  m.diffuse = {0, 0, 0, 1};
  m.emission = colour;
  return s;
}

void ExpectNear(Rgb got, Rgb want, int tolerance, const std::string& what) {
  EXPECT_LE(std::abs(got.r - want.r), tolerance) << what << ": got " << got << " want " << want;
  EXPECT_LE(std::abs(got.g - want.g), tolerance) << what << ": got " << got << " want " << want;
  EXPECT_LE(std::abs(got.b - want.b), tolerance) << what << ": got " << got << " want " << want;
}

int Channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

struct Blob {
  int pixels = 0;
  double x = 0, y = 0;  // centroid of pixel centres, from the left and the top
};

Blob BrightPixels(const Frame& f) {
  Blob b;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (f.At(x, y).r > 128) {
        ++b.pixels;
        b.x += x + 0.5;
        b.y += y + 0.5;
      }
  if (b.pixels) {
    b.x /= b.pixels;
    b.y /= b.pixels;
  }
  return b;
}

using RendererTest = test::RenderTest;

// A small sphere 100 units away at a known angle lands F * tan(angle) pixels
// from the centre, and shows only while the angle lies within the field of view.
TEST_F(RendererTest, FieldOfViewFollowsTheViewerSize) {
  struct Case {
    int width, height;
    bool horizontal;
    double degrees;  // right or up
    bool visible;
  };
  const Case cases[] = {
      {1024, 768, true, 0, true},    {1024, 768, true, 30, true},   {1024, 768, true, -45, true},
      {1024, 768, true, 52, true},   {1024, 768, true, 55, false},  {1024, 768, true, -55, false},
      {1024, 768, false, 44, true},  {1024, 768, false, -47, false}, {1024, 768, false, -30, true},
      {640, 480, true, 30, true},    {640, 480, true, 38, true},    {640, 480, true, 42, false},
      {640, 480, true, -52, false},  {640, 480, false, 31, true},   {640, 480, false, 34, false},
  };
  for (const Case& c : cases) {
    Scene scene;
    Camera& camera = scene.root().AddChild<Camera>();
    const double a = c.degrees * kDeg;
    const Vec3 at = c.horizontal ? Vec3{static_cast<float>(100 * std::sin(a)), 0, static_cast<float>(-100 * std::cos(a))}
                                 : Vec3{0, static_cast<float>(100 * std::sin(a)), static_cast<float>(-100 * std::cos(a))};
    Marker(scene.root(), at, 1.0f, {1, 1, 1, 1});
    const Blob b = BrightPixels(Draw(scene, camera, c.width, c.height));
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) +
                             (c.horizontal ? " across " : " up ") + std::to_string(c.degrees);
    if (!c.visible) {
      EXPECT_EQ(b.pixels, 0) << name;
      continue;
    }
    ASSERT_GT(b.pixels, 20) << name;
    const double offset = kFocal * std::tan(a);
    EXPECT_NEAR(b.x, c.width / 2.0 + (c.horizontal ? offset : 0), 0.5) << name;
    EXPECT_NEAR(b.y, c.height / 2.0 - (c.horizontal ? 0 : offset), 0.5) << name;
  }
}

// 64 columns, each two pixels wide so that linear filtering leaves a column's
// middle unblended: red = 4 * column + 2; green 220 in the upper half, 30 in
// the lower.
std::shared_ptr<const Picture> ColumnPicture() {
  auto p = std::make_shared<Picture>();
  p->width = 128;
  p->height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x)
      p->rgba.insert(p->rgba.end(),
                     {static_cast<std::uint8_t>(4 * (x / 2) + 2), static_cast<std::uint8_t>(y < 32 ? 220 : 30), 77, 255});
  return p;
}

// Pixel of a direction from the camera at rest: azimuth left of straight ahead
// and elevation, in degrees.
std::pair<int, int> PixelOf(double leftDegrees, double upDegrees, int width, int height) {
  const double a = leftDegrees * kDeg, e = upDegrees * kDeg;
  const double right = -kFocal * std::tan(a);
  const double up = kFocal * std::tan(e) / std::cos(a);
  return {static_cast<int>(std::floor(width / 2.0 + right)), static_cast<int>(std::floor(height / 2.0 - up))};
}

// Where a column of ColumnPicture is seen: azimuth left of straight ahead and
// elevation, in degrees, and which column in which half shows there.
struct ColumnSeen {
  double left, up;
  int column;
  bool upperHalf;
};

void ExpectColumnsSeen(const Frame& f, std::span<const ColumnSeen> cases) {
  for (const ColumnSeen& c : cases) {
    const auto [x, y] = PixelOf(c.left, c.up, f.width, f.height);
    ExpectNear(f.At(x, y), {4 * c.column + 2, c.upperHalf ? 220 : 30, 77}, 2,
               "azimuth " + std::to_string(c.left) + " elevation " + std::to_string(c.up));
  }
}

// Makes ColumnPicture a user's PNG file in dir, the engine's background, and
// leaves the scene at rest without molecules.
void UseColumnsFile(Engine& engine, const std::filesystem::path& dir) {
  test::WriteBytes(dir / "columns.png", test::EncodePng(128, 64, [](int x, int y) {
                     return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(4 * (x / 2) + 2),
                                                        static_cast<std::uint8_t>(y < 32 ? 220 : 30), 77};
                   }));
  engine.SetDefaultSettings();
  engine.state().CurrentSettings.Set(Field::UseCustomImage, 1);
  engine.state().CurrentSettings.SetText(Field::CustomImagePath, (dir / "columns.png").string());
  engine.BuildScene();
  engine.FreeMolecules();
}

TEST_F(RendererTest, AtRestThePicturesSeamIsAheadAndThePictureRunsRightToLeft) {
  SaverScene s(Pictures(ColumnPicture()));
  // Column centres lie (column + 0.5) * 5.625 degrees round to the left of the seam.
  const ColumnSeen cases[] = {
      {2.8125, 20, 0, true},       {-2.8125, 20, 63, true},     {8.4375, -20, 1, false}, {-8.4375, -20, 62, false},
      {30.9375, 20, 5, true},      {-30.9375, -20, 58, false},  {53.4375, 20, 9, true},  {-53.4375, 20, 54, true},
      {64.6875, -10, 11, false},   {-64.6875, 10, 52, true},
  };
  ExpectColumnsSeen(Draw(s.graph, *s.camera, 1920, 1080), cases);
}

// A user's picture is stored as it should read: on the inside of the sphere
// it runs left to right, the built-in ones (stored mirrored) right to left.
TEST_F(RendererTest, AtRestAUsersPictureReadsLeftToRight) {
  test::TempDir dir;
  Engine engine(Pictures(ColumnPicture()));
  UseColumnsFile(engine, dir.path());
  // Column centres lie (column + 0.5) * 5.625 degrees round to the right of the seam.
  const ColumnSeen cases[] = {
      {-2.8125, 20, 0, true},      {2.8125, 20, 63, true},      {-8.4375, -20, 1, false}, {8.4375, -20, 62, false},
      {-30.9375, 20, 5, true},     {30.9375, -20, 58, false},   {-53.4375, 20, 9, true},  {53.4375, 20, 54, true},
  };
  const SaverScene& s = engine.scene();
  ExpectColumnsSeen(Draw(s.graph, *s.camera, 1920, 1080), cases);
}

// A user's picture is not kept once its texture is made: another context (here
// another renderer) decodes the file again and draws the same; with the file
// gone, it has nothing to draw it from.
TEST_F(RendererTest, AUsersPictureIsDecodedAgainForEachTextureMadeOfIt) {
  test::TempDir dir;
  Engine engine(Pictures(ColumnPicture()));
  UseColumnsFile(engine, dir.path());
  const SaverScene& s = engine.scene();
  const Frame first = Draw(s.graph, *s.camera, 320, 240);
  const auto drawnByAnother = [&] {
    GlRenderer another(context_->Loader());
    another.Render(s.graph, *s.camera, 320, 240);
    return Frame{320, 240, context_->ReadPixels()};
  };
  EXPECT_EQ(test::DifferingPixels(drawnByAnother(), first), 0);
  std::filesystem::remove(dir / "columns.png");
  EXPECT_GT(test::DifferingPixels(drawnByAnother(), first), 320 * 240 / 2);
}

// Every vertex of the background is 500 from the light and faces it squarely.
TEST_F(RendererTest, ModulatedBackgroundTakesTheLightsColourAndFallOff) {
  const Rgb texel{200, 150, 100};
  struct Case {
    Color4 diffuse;
    float linear;
  };
  const Case cases[] = {
      {{1, 0.5f, 2, 1}, 0}, {{1, 0.5f, 2, 1}, 3.0f / 150}, {{8, 8, 8, 1}, 10.0f / 150}, {{0, 0, 0, 1}, 0}, {{0.3f, 1, 0.6f, 1}, 1.0f / 150},
  };
  for (TextureMode mode : {TextureMode::Modulate, TextureMode::Decal}) {
    for (const Case& c : cases) {
      SaverScene s(Pictures(Solid(texel.r, texel.g, texel.b)));
      s.backgroundSphere->EditMaterial().texture.mode = mode;
      s.light->SetDiffuse(c.diffuse);
      s.light->SetLinearAttenuation(c.linear);
      const Frame f = Draw(s.graph, *s.camera, 320, 240);
      // The lit colour is limited to 1 before the picture multiplies it.
      auto lit = [&](float d, int t) {
        return Channel(std::min(1.0, 0.04 + 0.8 * d / (1 + 500.0 * c.linear)) * t / 255.0);
      };
      const Rgb want = mode == TextureMode::Decal
                           ? texel
                           : Rgb{lit(c.diffuse.r, texel.r), lit(c.diffuse.g, texel.g), lit(c.diffuse.b, texel.b)};
      const std::string name = std::string(mode == TextureMode::Decal ? "decal" : "modulate") + " linear " +
                               std::to_string(c.linear) + " red " + std::to_string(c.diffuse.r);
      for (auto [x, y] : {std::pair{160, 120}, std::pair{0, 0}, std::pair{319, 239}, std::pair{40, 200}})
        ExpectNear(f.At(x, y), want, 2, name);
    }
  }
}

// Lit per vertex: the atom's vertex nearest the light faces it from 20 units.
TEST_F(RendererTest, AtomsAreLitByTheLightWithItsFallOff) {
  struct Case {
    std::uint32_t atomColour;
    Color4 light;
    float linear;
  };
  const Case cases[] = {
      {0x00C0C0C0, {1, 1, 1, 1}, 0},
      {0x00C0C0C0, {1, 1, 1, 1}, 3.0f / 150},
      {0x00C0C0C0, {8, 8, 8, 1}, 10.0f / 150},
      {0x000080FF, {2.0f, 1.004f, 0, 1}, 0},
      {0x00FF4020, {0, 0, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    SaverScene s(Pictures(Solid(0, 0, 0)));
    s.light->SetDiffuse(c.light);
    s.light->SetLinearAttenuation(c.linear);
    Sphere& atom = s.graph.root().AddChild<Sphere>();
    atom.SetPosition({0, 0, -30});
    atom.SetRadius(10);
    const Color4 colour = ColorFromBgr(c.atomColour);
    atom.EditMaterial().diffuse = colour;
    const Frame f = Draw(s.graph, *s.camera, 640, 480);
    const double fall = 1.0 / (1.0 + 20.0 * c.linear);
    const Rgb want{Channel(0.04 + fall * c.light.r * colour.r), Channel(0.04 + fall * c.light.g * colour.g),
                   Channel(0.04 + fall * c.light.b * colour.b)};
    ExpectNear(f.At(320, 240), want, 2, "atom colour " + std::to_string(c.atomColour));
  }
}

// The background hides whatever lies wholly beyond its radius of 500, in both
// ways of drawing; a sphere that reaches inside shows.
TEST_F(RendererTest, SpheresBeyondTheBackgroundAreHidden) {
  struct Case {
    double distance;  // of the sphere's centre from the background's
    double leftDegrees;
    bool shows;
  };
  const Case cases[] = {{480, 0, true}, {505, 0, true}, {515, 0, false}, {520, 0, false},
                        {650, 0, false}, {520, 40, false}, {495, -40, true}};
  for (bool plain : {false, true}) {
    for (const Case& c : cases) {
      SaverScene s(Pictures(Solid(0, 0, 255)));
      const double a = c.leftDegrees * kDeg;
      Marker(s.graph.root(), {static_cast<float>(-c.distance * std::sin(a)), 0, static_cast<float>(-c.distance * std::cos(a))},
             10.0f, {1, 0, 0, 1});
      renderer().SetPlain(plain);
      const Frame f = Draw(s.graph, *s.camera, 1024, 768);
      const auto [x, y] = PixelOf(c.leftDegrees, 0, f.width, f.height);
      const std::string name = std::string(plain ? "plain " : "") + "at " + std::to_string(c.distance) + " left " +
                               std::to_string(c.leftDegrees);
      ExpectNear(f.At(x, y), c.shows ? Rgb{255, 0, 0} : Rgb{0, 0, 255}, 1, name);
      if (!plain) {
        EXPECT_EQ(renderer().LastStats().spheres_behind_background, c.shows ? 0 : 1) << name;
      }
    }
  }
}

// A sphere is skipped only where nearer ones surely cover every pixel it could
// reach; what shows is the same as drawing everything.
TEST_F(RendererTest, SpheresWhollyBehindNearerOnesAreSkipped) {
  struct Case {
    const char* name;
    Vec3 front;
    float frontRadius;
    Vec3 back;
    float backRadius;
    bool hidden;
  };
  const Case cases[] = {
      {"small behind big", {0, 0, -50}, 10, {0, 0, -80}, 4, true},
      {"big behind small", {0, 0, -50}, 4, {0, 0, -80}, 10, false},
      {"peeking out at the side", {0, 0, -50}, 10, {14, 0, -80}, 4, false},
      {"just inside the outline", {0, 0, -50}, 10, {8, 0, -90}, 4, true},
      {"in front", {0, 0, -80}, 10, {0, 0, -50}, 4, false},
      {"reaching into it from behind", {0, 0, -50}, 10, {0, 0, -63.5f}, 4, true},
      {"rising above its outline", {0, 0, -50}, 10, {0, 9.5f, -62}, 4, false},
  };
  for (const Case& c : cases) {
    SaverScene s(Pictures(Solid(0, 0, 255)));
    Marker(s.graph.root(), c.front, c.frontRadius, {1, 0, 0, 1}).EditMaterial().diffuse = {0.5f, 0.5f, 0.5f, 1};
    Marker(s.graph.root(), c.back, c.backRadius, {0, 1, 0, 1});
    renderer().SetPlain(false);
    const Frame fast = Draw(s.graph, *s.camera, 640, 480);
    EXPECT_EQ(renderer().LastStats().spheres_behind_spheres, c.hidden ? 1 : 0) << c.name;
    renderer().SetPlain(true);
    const Frame plain = Draw(s.graph, *s.camera, 640, 480);
    EXPECT_EQ(test::DifferingPixels(fast, plain), 0) << c.name;
  }
}

TEST_F(RendererTest, InvisibleObjectsAndTheirChildrenAreNotDrawn) {
  struct Case {
    bool groupVisible, sphereVisible;
    bool shows;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SaverScene s(Pictures(Solid(0, 0, 255)));
    Group& g = s.graph.root().AddChild<Group>();
    g.SetPosition({0, 0, -50});
    Sphere& marker = Marker(g, {0, 0, 0}, 5, {1, 0, 0, 1});
    g.SetVisible(c.groupVisible);
    marker.SetVisible(c.sphereVisible);
    const Frame f = Draw(s.graph, *s.camera, 320, 240);
    ExpectNear(f.At(160, 120), c.shows ? Rgb{255, 0, 0} : Rgb{0, 0, 255}, 1,
               "group " + std::to_string(c.groupVisible) + " sphere " + std::to_string(c.sphereVisible));
    ExpectNear(f.At(5, 5), {0, 0, 255}, 1, "background");
  }
}

TEST_F(RendererTest, CameraLooksAtItsTarget) {
  SaverScene s(Pictures(Solid(0, 0, 255)));
  Group& g = s.graph.root().AddChild<Group>();
  g.SetPosition({150, 60, 40});
  Sphere& target = Marker(g, {20, -10, -80}, 3, {1, 0, 0, 1});
  s.camera->SetPositionZ(10);
  s.camera->SetTargetObject(&target);
  const Blob b = BrightPixels(Draw(s.graph, *s.camera, 640, 480));
  ASSERT_GT(b.pixels, 20);
  EXPECT_NEAR(b.x, 320, 0.5);
  EXPECT_NEAR(b.y, 240, 0.5);
}

TEST_F(RendererTest, TexturesFollowThePictureAndAreFreedWhenUnused) {
  SaverScene s(Pictures(Solid(10, 20, 30)));
  ExpectNear(Draw(s.graph, *s.camera, 64, 64).At(32, 32), {10, 20, 30}, 1, "first picture");
  EXPECT_EQ(renderer().CachedTextureCount(), 1u);

  s.backgroundSphere->EditMaterial().texture.picture = std::make_shared<const PictureSource>(Solid(200, 100, 50));
  ExpectNear(Draw(s.graph, *s.camera, 64, 64).At(32, 32), {200, 100, 50}, 1, "replaced picture");
  EXPECT_EQ(renderer().CachedTextureCount(), 1u);

  // An emptied picture leaves the lit colour: 0.04 + 0.8 under the white light.
  s.backgroundSphere->EditMaterial().texture.picture.reset();
  ExpectNear(Draw(s.graph, *s.camera, 64, 64).At(32, 32), {214, 214, 214}, 1, "emptied picture");
  EXPECT_EQ(renderer().CachedTextureCount(), 0u);

  s.backgroundSphere->EditMaterial().texture.picture = std::make_shared<const PictureSource>(Solid(1, 2, 3));
  s.backgroundSphere->EditMaterial().texture.disabled = true;
  ExpectNear(Draw(s.graph, *s.camera, 64, 64).At(32, 32), {214, 214, 214}, 1, "disabled texture");
  EXPECT_EQ(renderer().CachedTextureCount(), 0u);
}

}  // namespace
}  // namespace velmora
