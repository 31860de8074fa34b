// The default drawing skips what cannot show (spheres outside the view, behind
// the background or behind nearer spheres, of radius 0, and triangles that
// reach no pixel centre, face away or lie surely behind a nearer sphere); it
// must give exactly the pixels of drawing every sphere's full mesh.

#include <gtest/gtest.h>

#include "builtin_pictures.h"
#include "engine.h"
#include "render_fixture.h"

namespace velmora {
namespace {

using SamePixelsTest = test::RenderTest;

TEST_F(SamePixelsTest, SkippingGivesThePixelsOfDrawingEverything) {
  struct Case {
    const char* name;
    int molecules, atoms;
    bool randomRadius, randomColour, tracking;
    int steps;
    int width, height;
    std::uint32_t seed;
  };
  const Case cases[] = {
      {"defaults at rest", 120, 30, false, false, false, 0, 1024, 768, 1},
      {"defaults after 40 steps, wide", 120, 30, false, false, false, 40, 1920, 1080, 2},
      {"200 x 30", 200, 30, false, false, false, 5, 800, 600, 3},
      {"random radius and colour", 150, 30, true, true, false, 10, 1024, 768, 4},
      {"camera tracking a molecule", 120, 30, false, false, true, 60, 1024, 768, 5},
      {"small preview", 120, 30, true, false, true, 25, 335, 446, 6},
  };
  const BuiltInPictures pictures = LoadBuiltInPictures();
  for (const Case& c : cases) {
    Engine engine(pictures);
    engine.random().FixSeed(c.seed);
    engine.SetDefaultSettings();
    StyleRecord& s = engine.state().CurrentSettings;
    s.Set(Field::MoleculeCount, c.molecules);
    s.Set(Field::AtomsPerMolecule, c.atoms);
    s.Set(Field::RandomRadius, c.randomRadius);
    s.Set(Field::RandomColor, c.randomColour);
    s.Set(Field::CameraTracking, c.tracking);
    s.Set(Field::CameraUpdateFrequency, 10);
    s.Set(Field::CameraZ, 5);
    engine.ApplyLighting();
    engine.BuildScene();
    for (int i = 0; i < c.steps; ++i) engine.AnimateStep();
    const SaverScene& scene = engine.scene();

    renderer().SetPlain(false);
    const test::Frame fast = Draw(scene.graph, *scene.camera, c.width, c.height);
    const GlRenderer::Stats stats = renderer().LastStats();
    renderer().SetPlain(true);
    const test::Frame plain = Draw(scene.graph, *scene.camera, c.width, c.height);
    const GlRenderer::Stats plainStats = renderer().LastStats();

    EXPECT_EQ(test::DifferingPixels(fast, plain), 0) << c.name;
    // Both ways must have had work to do, and the default one must have skipped some.
    EXPECT_EQ(plainStats.spheres_drawn, 1 + c.molecules * c.atoms) << c.name;
    EXPECT_GT(stats.spheres_drawn, 1) << c.name;
    EXPECT_GT(stats.spheres_outside_view, 0) << c.name;
    EXPECT_GT(stats.spheres_behind_background, 0) << c.name;
    EXPECT_GT(stats.spheres_behind_spheres, 0) << c.name;
    EXPECT_GT(stats.triangles_left_out, stats.triangles_drawn) << c.name;
    EXPECT_EQ(plainStats.triangles_left_out, 0) << c.name;
    if (c.randomRadius) {
      EXPECT_GT(stats.spheres_empty, 0) << c.name;
    }
  }
}

// Far spheres a few pixels wide have triangles thinner than the rasteriser's
// sub-pixel grid; the depth it takes from such a sliver's plane can lie in
// front of all its corners, and in this frame one shows through a nearer
// sphere.
TEST_F(SamePixelsTest, SliversOfFarSpheresShowAsWhenDrawingEverything) {
  Engine engine(LoadBuiltInPictures());
  engine.random().FixSeed(11);
  engine.SetDefaultSettings();
  engine.ApplyLighting();
  engine.BuildScene();
  for (int i = 0; i < 224; ++i) engine.AnimateStep();
  const SaverScene& scene = engine.scene();

  renderer().SetPlain(false);
  const test::Frame fast = Draw(scene.graph, *scene.camera, 1920, 1080);
  renderer().SetPlain(true);
  const test::Frame plain = Draw(scene.graph, *scene.camera, 1920, 1080);
  EXPECT_EQ(test::DifferingPixels(fast, plain), 0);
}

}  // namespace
}  // namespace velmora
