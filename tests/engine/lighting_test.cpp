#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "picture_encoders.h"

namespace velmora {
namespace {

using LightingTest = test::EngineFixture;

TEST_F(LightingTest, LightFollowsColourIntensityAndAttenuation) {
  struct Case {
    const char* name;
    std::uint32_t colour;
    int intensity;
    int attenuation;
    Color4 diffuse;
    float linear;
  };
  const Case cases[] = {
      {"defaults", 0x00FFFFFF, 5, 0, {1, 1, 1, 1}, 0},
      {"orange at 10", 0x000080FF, 10, 0, {2.0f, 128.0f / 255.0f * 2.0f, 0, 1}, 0},
      {"intensity 0 is black", 0x00FFFFFF, 0, 3, {0, 0, 0, 1}, 3.0f / 150.0f},
      {"brightest, farthest", 0x00FFFFFF, 40, 10, {8, 8, 8, 1}, 10.0f / 150.0f},
  };
  for (const Case& c : cases) {
    settings().Set(Field::LightColor, c.colour);
    settings().Set(Field::LightIntensity, c.intensity);
    settings().Set(Field::LightAttenuation, c.attenuation);
    engine.ApplyLighting();
    const LightSource& light = *engine.scene().light;
    EXPECT_FLOAT_EQ(light.Diffuse().r, c.diffuse.r) << c.name;
    EXPECT_FLOAT_EQ(light.Diffuse().g, c.diffuse.g) << c.name;
    EXPECT_FLOAT_EQ(light.Diffuse().b, c.diffuse.b) << c.name;
    EXPECT_EQ(light.Diffuse().a, 1.0f) << c.name;
    EXPECT_FLOAT_EQ(light.LinearAttenuation(), c.linear) << c.name;
    EXPECT_EQ(light.ConstAttenuation(), 1.0f);
    EXPECT_EQ(light.QuadraticAttenuation(), 0.0f);
  }
}

TEST_F(LightingTest, DynamicLightingChangesNothing) {
  engine.ApplyLighting();
  const Color4 off = engine.scene().light->Diffuse();
  const auto changes = engine.scene().graph.ChangeCount();
  settings().Set(Field::DynamicLighting, 1);
  engine.ApplyLighting();
  EXPECT_EQ(engine.scene().light->Diffuse(), off);
  EXPECT_EQ(engine.scene().graph.ChangeCount(), changes);
}

TEST_F(LightingTest, BackgroundShowsTheBuiltInPictureOfItsIndex) {
  for (int index = 1; index <= 5; ++index) {
    engine.FreeMolecules();
    settings().Set(Field::BackgroundIndex, index);
    engine.BuildScene();
    const Texture& t = engine.scene().backgroundSphere->material().texture;
    ASSERT_TRUE(t.picture);
    EXPECT_EQ(t.picture->kept(), engine.scene().builtInPictures[static_cast<std::size_t>(index - 1)]);
    EXPECT_EQ(t.picture->kept()->rgba[0], 10 * index) << "SolidPictures' red channel";
    EXPECT_EQ(engine.BackgroundLabel(), kBuiltInBackgroundNames[static_cast<std::size_t>(index - 1)]);
    EXPECT_FALSE(t.disabled);
    EXPECT_EQ(t.compression, TextureCompression::Fastest);
  }
}

TEST_F(LightingTest, AnIndexOutsideTheListKeepsThePreviousPicture) {
  settings().Set(Field::BackgroundIndex, 3);
  engine.BuildScene();
  engine.FreeMolecules();
  settings().Set(Field::BackgroundIndex, 0);
  engine.BuildScene();
  EXPECT_EQ(engine.scene().backgroundSphere->material().texture.picture->kept(),
            engine.scene().builtInPictures[2]);
  EXPECT_EQ(BuiltMolecules(), 120);
}

TEST_F(LightingTest, TextureModeFollowsLightAffectsBackground) {
  settings().Set(Field::LightAffectsBackground, 1);
  engine.BuildScene();
  EXPECT_EQ(engine.scene().backgroundSphere->material().texture.mode, TextureMode::Modulate);
  engine.FreeMolecules();
  settings().Set(Field::LightAffectsBackground, 0);
  engine.BuildScene();
  EXPECT_EQ(engine.scene().backgroundSphere->material().texture.mode, TextureMode::Decal);
}

class CustomPictureTest : public test::EngineFixture {
 protected:
  void UseCustom(const std::filesystem::path& path) {
    settings().Set(Field::UseCustomImage, 1);
    settings().SetText(Field::CustomImagePath, path.string());
    settings().Set(Field::LightAffectsBackground, 1);
  }
  std::string BuildError() {
    try {
      engine.BuildScene();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
  const PictureSource* BackgroundPicture() {
    return engine.scene().backgroundSphere->material().texture.picture.get();
  }
  // The pixels a texture of the background gets.
  Picture BackgroundPixels() { return BackgroundPicture()->Take(); }

  test::TempDir dir;
};

TEST_F(CustomPictureTest, ABitmapFileBecomesTheBackground) {
  test::WriteBytes(dir / "blue.BMP", test::SolidBmp(3, 2, 0, 0, 255));
  UseCustom(dir / "blue.BMP");
  engine.BuildScene();
  ASSERT_NE(BackgroundPicture(), nullptr);
  EXPECT_EQ(BackgroundPicture()->width(), 3);
  EXPECT_EQ(BackgroundPixels().rgba[2], 255);
  EXPECT_EQ(engine.BackgroundLabel(), (dir / "blue.BMP").string());
  EXPECT_EQ(engine.scene().backgroundSphere->material().texture.mode, TextureMode::Modulate);
  EXPECT_FALSE(engine.scene().backgroundSphere->material().texture.disabled);

  engine.FreeMolecules();
  settings().Set(Field::UseCustomImage, 0);
  settings().Set(Field::BackgroundIndex, 2);
  engine.BuildScene();
  EXPECT_EQ(BackgroundPicture()->kept(), engine.scene().builtInPictures[1]);
}

TEST_F(CustomPictureTest, PngAndWebpFilesBecomeTheBackground) {
  const auto green = [](int, int) { return std::array<std::uint8_t, 3>{0, 200, 0}; };
  for (const char* name : {"green.png", "green.WebP"}) {
    const std::string file = name;
    test::WriteBytes(dir / name, file.ends_with("png") ? test::EncodePng(6, 4, green) : test::EncodeWebp(6, 4, green));
    engine.FreeMolecules();
    UseCustom(dir / name);
    engine.BuildScene();
    ASSERT_NE(BackgroundPicture(), nullptr) << name;
    EXPECT_EQ(BackgroundPicture()->width(), 6) << name;
    EXPECT_EQ(BackgroundPixels().rgba[1], 200) << name;
    EXPECT_EQ(engine.BackgroundLabel(), (dir / name).string());
    EXPECT_EQ(BuiltMolecules(), 120) << name;
  }
}

TEST_F(CustomPictureTest, APictureLargerThanTheTextureIsShrunkWhileLoaded) {
  int asked = 0;
  engine.SetPictureSizeLimit([&asked] {
    ++asked;
    return 64;
  });
  engine.BuildScene();
  EXPECT_EQ(asked, 0) << "a built-in picture needs no texture limit";

  test::WriteBytes(dir / "wide.bmp", test::SolidBmp(300, 20, 0, 0, 255));
  engine.FreeMolecules();
  UseCustom(dir / "wide.bmp");
  engine.BuildScene();
  EXPECT_EQ(asked, 1);
  ASSERT_NE(BackgroundPicture(), nullptr);
  EXPECT_LE(BackgroundPicture()->width(), 64);
  EXPECT_EQ(BackgroundPixels().rgba[2], 255);
}

TEST_F(CustomPictureTest, FailuresStopTheBuildAndSayWhy) {
  test::WriteBytes(dir / "notes.txt", {1, 2, 3});
  test::WriteBytes(dir / "broken.jpg", {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'});
  test::WriteBytes(dir / "broken.bmp", {'B', 'M', 0, 0});
  struct Case {
    std::string file;
    std::string message;
    bool emptiesBackground;
  };
  const Case cases[] = {
      {"missing.jpg", "Could not open file: " + (dir / "missing.jpg").string(), true},
      {"notes.txt", (dir / "notes.txt").string() + ": Unknown picture file extension (.txt)", false},
      {"broken.jpg", (dir / "broken.jpg").string() + ": Not a JPEG file: starts with 0x6e 0x6f", false},
      {"broken.bmp", (dir / "broken.bmp").string() + ": Bitmap image is not valid", false},
  };
  for (const Case& c : cases) {
    engine.FreeMolecules();
    settings().Set(Field::UseCustomImage, 0);
    settings().Set(Field::LightAffectsBackground, 0);
    engine.BuildScene();
    engine.FreeMolecules();
    const PictureSource* before = BackgroundPicture();
    const auto draws = engine.random().DrawCount();

    UseCustom(dir / c.file);
    const std::string error = BuildError();
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.file;
    EXPECT_EQ(BackgroundPicture(), c.emptiesBackground ? nullptr : before) << c.file;
    EXPECT_EQ(BuiltMolecules(), 0) << c.file;
    EXPECT_EQ(engine.random().DrawCount(), draws) << c.file;
    EXPECT_EQ(engine.scene().backgroundSphere->material().texture.mode, TextureMode::Decal)
        << c.file << ": the texture mode step must not run";
  }
}

TEST_F(CustomPictureTest, AnEmptyPathCannotBeOpened) {
  settings().Set(Field::UseCustomImage, 1);
  EXPECT_EQ(BuildError(), "Could not open file: ");
  EXPECT_EQ(BackgroundPicture(), nullptr);
  EXPECT_FALSE(engine.BackgroundLabel().has_value());
}

}  // namespace
}  // namespace velmora
