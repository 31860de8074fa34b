// The objects of a showing run ask the driver's largest texture once, for the
// first picture file: asking may cost a GL context of its own, and the
// built-in pictures never need it.

#include <gtest/gtest.h>

#include "scene_run.h"
#include "style_files.h"
#include "test_pictures.h"

namespace velmora {
namespace {

TEST(SceneRunTest, TheTextureLimitIsAskedOnceAndOnlyForPictureFiles) {
  const test::TempDir dir;
  const test::ScopedEnv configDir("VELMORA_CONFIG_DIR", dir.path().string());
  int asked = 0;
  SceneRun run([&asked] {
    ++asked;
    return 64;
  });
  run.engine.BuildScene();
  EXPECT_EQ(asked, 0) << "a built-in picture needs no texture limit";

  test::WriteBytes(dir.path() / "wide.bmp", test::SolidBmp(300, 20, 0, 0, 255));
  StyleRecord& settings = run.engine.state().CurrentSettings;
  settings.Set(Field::UseCustomImage, 1);
  settings.SetText(Field::CustomImagePath, (dir.path() / "wide.bmp").string());
  for (int build = 0; build < 2; ++build) {
    run.engine.FreeMolecules();
    run.engine.BuildScene();
  }
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace velmora
