// The PNG and JPEG snapshots of the display-free commands: the saver's picture
// at the asked size, the command line's settings, the format the name asks
// for, and each background picture where the view looks at rest.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "builtin_pictures.h"
#include "headless_fixture.h"
#include "picture.h"

namespace velmora::test {
namespace {

using nlohmann::json;

TEST_F(HeadlessTest, SnapshotShowsTheSaversPictureAtTheAskedSize) {
  if (NoGl()) GTEST_SKIP() << "no offscreen OpenGL context: " << *NoGl();
  struct Case {
    std::string args;
    int width, height;
    std::uint32_t seed;
    int steps;
  };
  const Case cases[] = {
      {"--seed 11", 1024, 768, 11, 0},
      {"--size 320x200 --steps 3 --seed 7", 320, 200, 7, 3},
      {"--size=640x360 --seed=9 --steps=12", 640, 360, 9, 12},
  };
  const std::string emptyFolder = config().string();
  for (const Case& c : cases) {
    const auto png = file("snap.png");
    std::filesystem::remove(png);
    const Result r = Run("--snapshot " + Quoted(png.string()) + " " + c.args);
    ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.args;
    const Png picture = ReadPng(png);
    ASSERT_EQ(picture.width, c.width) << c.args;
    ASSERT_EQ(picture.height, c.height) << c.args;

    // The same start, steps and drawing in this process give the same pixels.
    EXPECT_EQ(DifferingPixels(ReferencePixels(emptyFolder, c.seed, c.steps, c.width, c.height), picture.rgba), 0)
        << c.args;
    // Opaque and covered by the background everywhere: no black clear colour left.
    int black = 0;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
      black += picture.rgba[i] == 0 && picture.rgba[i + 1] == 0 && picture.rgba[i + 2] == 0;
    EXPECT_LT(black, c.width * c.height / 100) << c.args;
  }
  // A snapshot never writes the styles file.
  EXPECT_FALSE(std::filesystem::exists(config() / "QuvaneStyles.dat"));
}

// The settings overrides of a host run hold for the snapshot and the dump.
TEST_F(HeadlessTest, SnapshotAndDumpTakeTheSettingsOfTheCommandLine) {
  if (NoGl()) GTEST_SKIP() << "no offscreen OpenGL context: " << *NoGl();
  const auto png = file("out.png");
  const auto dump = file("out.json");
  const Result r = Run("--snapshot " + Quoted(png.string()) + " --dump-scene " + Quoted(dump.string()) +
                       " --molecules 40 --background matrix --light-color FF0000 --size 320x240 --seed 6");
  ASSERT_EQ(r.status, 0) << r.err;
  const json j = json::parse(ReadText(dump));
  EXPECT_EQ(j["molecules"].size(), 40u);
  EXPECT_EQ(j["settings"]["MoleculeCount"], 40);
  EXPECT_EQ(j["background"]["picture"], "Matrix");
  EXPECT_EQ(j["light"]["diffuse"], json({1.0, 0.0, 0.0, 1.0}));

  const Overrides overrides{{{Field::MoleculeCount, 40},
                             {Field::BackgroundIndex, 5},
                             {Field::UseCustomImage, 0},
                             {Field::LightColor, 0x0000FF}},
                            std::nullopt};
  const Png picture = ReadPng(png);
  ASSERT_EQ(picture.width, 320);
  EXPECT_EQ(DifferingPixels(ReferencePixels(config(), 6, 0, 320, 240, overrides), picture.rgba), 0);
  EXPECT_FALSE(std::filesystem::exists(config() / "QuvaneStyles.dat"));
}

TEST_F(HeadlessTest, SnapshotFormatFollowsTheExtension) {
  if (NoGl()) GTEST_SKIP() << "no offscreen OpenGL context: " << *NoGl();
  const auto png = file("same.png");
  ASSERT_EQ(Run("--snapshot " + Quoted(png.string()) + " --size 200x150 --seed 4").status, 0);
  const Png reference = ReadPng(png);
  for (const char* name : {"snap.jpg", "snap.JPEG"}) {
    const auto jpeg = file(name);
    const Result r = Run("--snapshot " + Quoted(jpeg.string()) + " --size 200x150 --seed 4");
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    const std::vector<std::uint8_t> bytes = test::ReadBytes(jpeg);
    ASSERT_GE(bytes.size(), 3u) << name;
    EXPECT_EQ(bytes[0], 0xFF) << name;  // JPEG's start-of-image marker
    EXPECT_EQ(bytes[1], 0xD8) << name;
    const Picture decoded = DecodeJpeg(bytes);
    ASSERT_EQ(decoded.width, 200) << name;
    ASSERT_EQ(decoded.height, 150) << name;
    // Lossy, but the same picture: small mean difference per channel.
    double difference = 0;
    for (std::size_t i = 0; i < decoded.rgba.size(); i += 4)
      for (std::size_t c = 0; c < 3; ++c)
        difference += std::abs(static_cast<int>(decoded.rgba[i + c]) - static_cast<int>(reference.rgba[i + c]));
    EXPECT_LT(difference / (200.0 * 150 * 3), 6.0) << name;
  }
}

// Mean colour of the picture around its seam (left and right edges) at mid
// height, within the given angles of longitude and latitude.
std::array<double, 3> SeamMean(const Picture& p, double degreesAcross, double degreesUp) {
  const int band = static_cast<int>(p.width * degreesAcross / 360.0);
  const int rows = static_cast<int>(p.height * degreesUp / 180.0);
  std::array<double, 3> sum{};
  int n = 0;
  for (int y = p.height / 2 - rows; y < p.height / 2 + rows; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (x >= band && x < p.width - band) continue;
      for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += p.rgba[static_cast<std::size_t>((y * p.width + x) * 4 + c)];
      ++n;
    }
  for (double& v : sum) v /= n;
  return sum;
}

// Mean colour of a square of the snapshot around its centre.
std::array<double, 3> CentreMean(const Png& png, int half) {
  std::array<double, 3> sum{};
  int n = 0;
  for (int y = png.height / 2 - half; y < png.height / 2 + half; ++y)
    for (int x = png.width / 2 - half; x < png.width / 2 + half; ++x) {
      for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += png.rgba[static_cast<std::size_t>((y * png.width + x) * 4 + c)];
      ++n;
    }
  for (double& v : sum) v /= n;
  return sum;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Which built-in picture the centre of a snapshot at rest shows: the one whose
// seam region has the nearest mean colour. At rest the seam is straight ahead.
int PictureAtTheCentre(const Png& png) {
  // 8 degrees either way: F * tan(8 deg) = 53 pixels.
  const std::array<double, 3> seen = CentreMean(png, 53);
  const BuiltInPictures pictures = LoadBuiltInPictures();
  int best = 0;
  double bestDistance = 1e9;
  for (int i = 0; i < kBuiltInBackgroundCount; ++i) {
    const double d = Distance(seen, SeamMean(*pictures[static_cast<std::size_t>(i)], 8, 8));
    if (d < bestDistance) {
      bestDistance = d;
      best = i + 1;
    }
  }
  return best;
}

TEST_F(HeadlessTest, EachBackgroundIndexShowsItsPicture) {
  if (NoGl()) GTEST_SKIP() << "no offscreen OpenGL context: " << *NoGl();
  for (int index = 1; index <= kBuiltInBackgroundCount; ++index) {
    StyleRecord record = Defaults();
    record.Set(Field::BackgroundIndex, index);
    record.Set(Field::MoleculeCount, 0);
    WriteStyles(record);
    const auto png = file("snap.png");
    const Result r = Run("--snapshot " + Quoted(png.string()));
    ASSERT_EQ(r.status, 0) << index << ": " << r.err;
    EXPECT_EQ(PictureAtTheCentre(ReadPng(png)), index);
  }
}

TEST_F(HeadlessTest, ComputingIsOnTheBackgroundBeforeAnyBuildReplacesIt) {
  if (NoGl()) GTEST_SKIP() << "no offscreen OpenGL context: " << *NoGl();
  // A custom picture the loader refuses keeps what the background had.
  test::WriteBytes(dir_ / "notes.txt", {1, 2, 3});
  StyleRecord record = Defaults();
  record.Set(Field::UseCustomImage, 1);
  record.SetText(Field::CustomImagePath, (dir_ / "notes.txt").string());
  record.Set(Field::BackgroundIndex, 5);
  WriteStyles(record);
  const auto png = file("snap.png");
  const Result r = Run("--snapshot " + Quoted(png.string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Unknown picture file extension (.txt)"), std::string::npos) << r.err;
  EXPECT_EQ(PictureAtTheCentre(ReadPng(png)), 1);
}

}  // namespace
}  // namespace velmora::test
