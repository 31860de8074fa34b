// The display-free commands when something fails: a snapshot of an unknown
// kind, a dump that cannot be written whole, a custom picture missing or
// refused, and bad options.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "headless_fixture.h"

namespace velmora::test {
namespace {

using nlohmann::json;

TEST_F(HeadlessTest, SnapshotOfAnUnknownKindIsRefused) {
  for (const char* name : {"snap.bmp", "snap", "snap.png.txt"}) {
    const auto target = file(name);
    const Result r = Run("--snapshot " + Quoted(target.string()));
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_NE(r.err.find("--snapshot"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(".png, .jpg, .jpeg"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(target)) << name;
  }
}

// A dump that cannot be written whole (here a file-size limit, with SIGXFSZ
// ignored, fails the write with EFBIG as a full disk fails it) leaves no file
// where there was none, and an older dump as it was.
TEST_F(HeadlessTest, AFailedDumpLeavesNoPartFileBehind) {
  const std::optional<std::string> cases[] = {std::nullopt, "an older dump\n"};
  for (const std::optional<std::string>& before : cases) {
    const auto folder = file("out");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto dump = folder / "scene.json";
    if (before) std::ofstream(dump, std::ios::binary) << *before;

    const Result r = Run("--dump-scene " + Quoted(dump.string()) + " --seed 2", "trap '' XFSZ; ulimit -f 1; ");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write " + dump.string()), std::string::npos) << r.err;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, before ? std::vector<std::string>{"scene.json"} : std::vector<std::string>{});
    if (before) {
      EXPECT_EQ(ReadText(dump), *before);
    }
  }
  // Without the limit the same dump is written.
  const auto dump = file("out") / "scene.json";
  ASSERT_EQ(Run("--dump-scene " + Quoted(dump.string()) + " --seed 2").status, 0);
  EXPECT_GT(std::filesystem::file_size(dump), 512u) << "larger than the limit, or the test shows nothing";
}

TEST_F(HeadlessTest, MissingCustomPictureGivesWayToTheBuiltInBackgroundAndExitsWithOne) {
  if (NoGl()) GTEST_SKIP() << "no offscreen OpenGL context: " << *NoGl();
  const std::string missing = (dir_.path() / "no such picture.jpg").string();
  StyleRecord record = Defaults();
  record.Set(Field::UseCustomImage, 1);
  record.SetText(Field::CustomImagePath, missing);
  record.Set(Field::BackgroundIndex, 4);
  WriteStyles(record);

  const auto png = file("snap.png");
  const auto dump = file("scene.json");
  const Result r = Run("--snapshot " + Quoted(png.string()) + " --dump-scene " + Quoted(dump.string()) +
                       " --size 200x100 --steps 5");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Could not open file: " + missing), std::string::npos) << r.err;

  // Not the emptied background's flat lit grey (0.04 + 0.8 under the white light).
  const Png picture = ReadPng(png);
  ASSERT_EQ(picture.width, 200);
  ASSERT_EQ(picture.height, 100);
  int grey = 0, samples = 0;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 97, ++samples)
    if (std::abs(picture.rgba[i] - 214) <= 1 && std::abs(picture.rgba[i + 2] - 214) <= 1) ++grey;
  EXPECT_LT(grey, samples / 2);

  const json j = json::parse(ReadText(dump));
  EXPECT_EQ(j["background"]["picture"], "Space");
  EXPECT_EQ(j["background"]["width"], 640);
  EXPECT_EQ(j["molecules"].size(), 120u);
  EXPECT_EQ(j["settings"]["CustomImagePath"], missing);
  // The options dialog's timer runs on after the failed build, so the steps turn the background.
  EXPECT_EQ(j["background"]["turn"], 2.5);
}

TEST_F(HeadlessTest, BadOptionsExitWithTwoAndSayWhy) {
  struct Case {
    std::string args;
    std::string mentions;
  };
  const Case cases[] = {
      {"--snapshot a.png --size 0x5", "--size"},   {"--snapshot a.png --size 800", "--size"},
      {"--snapshot a.png --size 20000x10", "--size"}, {"--snapshot a.png --steps -1", "--steps"},
      {"--snapshot a.png --seed abc", "--seed"},   {"--snapshot", "--snapshot"},
      {"--snapshot a.png --bogus", "--bogus"},     {"--steps 3", "--snapshot"},
      {"--snapshot a.png --molecules 300", "velmora-headless: --molecules: 300 is out of range; allowed: 40 to 200"},
      {"--dump-scene - --background ocean", "--background: unknown value \"ocean\""},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
  }
}

}  // namespace
}  // namespace velmora::test
