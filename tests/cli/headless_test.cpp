// The display-free commands, run as a program with DISPLAY unset: the PNG
// snapshot, the JSON scene dump, a failed engine start and bad options.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "builtin_pictures.h"
#include "engine.h"
#include "gl_renderer.h"
#include "headless.h"
#include "offscreen_context.h"
#include "picture.h"
#include "run_start.h"
#include "session.h"
#include "styles_store.h"
#include "test_pictures.h"

namespace velmora {
namespace {

using nlohmann::json;

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

Png ReadPng(const std::filesystem::path& file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Png out;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return out;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return {};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() { std::filesystem::create_directories(config()); }

  // Why no offscreen OpenGL context can be made here, or nothing when one can.
  static const std::optional<std::string>& NoGl() {
    static const std::optional<std::string> reason = []() -> std::optional<std::string> {
      try {
        OffscreenContext probe(1, 1);
        return std::nullopt;
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
    }();
    return reason;
  }

  std::filesystem::path config() const { return dir_ / "config"; }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }

  struct Result {
    int status = -1;
    std::string out;
    std::string err;
  };

  // Runs velmora-headless without a display, its styles folder in the temporary
  // folder; shell is run by the shell before it (limits, for one).
  Result Run(const std::string& args, const std::string& shell = "") const {
    const auto out = dir_ / "stdout.txt";
    const auto err = dir_ / "stderr.txt";
    const std::string command = shell + "env -u DISPLAY -u WAYLAND_DISPLAY VELMORA_CONFIG_DIR=" + Quoted(config().string()) +
                                " " + Quoted(VELMORA_HEADLESS) + " " + args + " >" + Quoted(out.string()) + " 2>" +
                                Quoted(err.string());
    const int raw = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
  }

  // Puts one record into the styles file as the current settings.
  void WriteStyles(const StyleRecord& record) const {
    const auto& b = record.bytes();
    test::WriteBytes(config() / "QuvaneStyles.dat", std::vector<std::uint8_t>(b.begin(), b.end()));
  }

  static StyleRecord Defaults() {
    Engine engine(test::SolidPictures());
    engine.SetDefaultSettings();
    return engine.state().CurrentSettings;
  }

  test::TempDir dir_;
};

// The engine started as the command starts it, with the styles folder empty.
struct ReferenceRun {
  ReferenceRun(std::uint32_t seed, int steps, const Overrides& overrides = {}) : engine(LoadBuiltInPictures()) {
    engine.random().FixSeed(seed);
    if (StartEngineForRun(session, engine.state(), overrides)) ADD_FAILURE() << "the style was not found";
    for (int i = 0; i < steps; ++i) engine.AnimateStep();
  }
  Engine engine;
  StylesStore store{engine};
  Session session{engine, store};
};

// The pixels that the engine started in this process draws, RGBA top row first.
std::vector<std::uint8_t> ReferencePixels(const std::filesystem::path& emptyFolder, std::uint32_t seed, int steps,
                                          int width, int height, const Overrides& overrides = {}) {
  ::setenv("VELMORA_CONFIG_DIR", emptyFolder.c_str(), 1);
  ReferenceRun reference(seed, steps, overrides);
  ::unsetenv("VELMORA_CONFIG_DIR");
  OffscreenContext context(width, height);
  GlRenderer renderer(context.Loader());
  renderer.Render(reference.engine.scene().graph, *reference.engine.scene().camera, width, height);
  return context.ReadPixels();
}

int DifferingPixels(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got) {
  if (want.size() != got.size()) return -1;
  int differing = 0;
  for (std::size_t i = 0; i < want.size(); i += 4) differing += std::memcmp(&want[i], &got[i], 3) != 0;
  return differing;
}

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

TEST_F(HeadlessTest, DumpToStandardOutputIsTheDumpOfTheFile) {
  const auto dump = file("scene.json");
  ASSERT_EQ(Run("--dump-scene " + Quoted(dump.string()) + " --seed 8 --steps 2").status, 0);
  const Result r = Run("--dump-scene - --seed 8 --steps 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(json::parse(r.out), json::parse(ReadText(dump)));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "-"));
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

TEST_F(HeadlessTest, DumpDescribesSettingsStylesMoleculesCameraLightAndBackground) {
  const auto dump = file("scene.json");
  const Result r = Run("--dump-scene " + Quoted(dump.string()) + " --steps 4 --seed 3");
  ASSERT_EQ(r.status, 0) << r.err;
  const json j = json::parse(ReadText(dump));

  ::setenv("VELMORA_CONFIG_DIR", config().string().c_str(), 1);
  ReferenceRun reference(3, 4);
  ::unsetenv("VELMORA_CONFIG_DIR");
  const StyleRecord& s = reference.engine.state().CurrentSettings;

  ASSERT_EQ(j.at("settings").size(), kFields.size());
  for (const FieldInfo& f : kFields) {
    const json& v = j.at("settings").at(std::string(f.name));
    switch (f.encoding) {
      case Encoding::Flag:
        EXPECT_EQ(v, s.Flag(f.field)) << f.name;
        break;
      case Encoding::Text256:
        EXPECT_EQ(v, s.Text(f.field)) << f.name;
        break;
      default:
        EXPECT_EQ(v, s.Get(f.field)) << f.name;
    }
  }
  EXPECT_EQ(j["settings"]["AtomColor"], 0xC0C0C0);
  EXPECT_EQ(j["settings"]["RandomRadius"], false);
  EXPECT_EQ(j["styles"], json::parse(R"({"count": 1, "selected": 0, "names": ["Custom"]})"));

  const json& molecules = j.at("molecules");
  ASSERT_EQ(molecules.size(), 120u);
  for (std::size_t i = 0; i < molecules.size(); ++i) {
    const json& m = molecules[i];
    const MoleculeSlot& slot = reference.engine.molecules().At(static_cast<int>(i) + 1);
    ASSERT_EQ(m["slot"], i + 1);
    EXPECT_EQ(m["position"], json({slot.Group->Position().x, slot.Group->Position().y, slot.Group->Position().z}));
    EXPECT_EQ(m["roll"], slot.Group->RollAngle());
    EXPECT_EQ(m["turn"], 0.0);
    ASSERT_EQ(m["atoms"].size(), 30u);
    const Sphere& atom = *slot.Atoms[7];
    EXPECT_EQ(m["atoms"][7]["position"], json({atom.Position().x, atom.Position().y, atom.Position().z}));
    EXPECT_EQ(m["atoms"][7]["radius"], 4.0);
    EXPECT_EQ(m["atoms"][7]["color"], json({192.0f / 255, 192.0f / 255, 192.0f / 255, 1.0f}));
  }
  EXPECT_EQ(molecules[0]["roll"], 4.0);  // MovingSpeed 5: one degree a step

  EXPECT_EQ(j["camera"]["target"], nullptr);
  EXPECT_EQ(j["camera"]["position"], json({0.0, 0.0, 0.0}));
  EXPECT_EQ(j["camera"]["direction"], json({0.0, 0.0, -1.0}));
  EXPECT_EQ(j["light"]["diffuse"], json({1.0, 1.0, 1.0, 1.0}));
  EXPECT_EQ(j["light"]["linearAttenuation"], 0.0);
  const json& bg = j["background"];
  EXPECT_EQ(bg["textureMode"], "decal");
  EXPECT_EQ(bg["picture"], "Computing");
  EXPECT_EQ(bg["width"], 625);
  EXPECT_EQ(bg["height"], 450);
  EXPECT_EQ(bg["turn"], 2.0);  // BackgroundSpeed 5: half a degree a step
  EXPECT_EQ(bg["up"], json({0.0, 1.0, 0.0}));
}

TEST_F(HeadlessTest, StylesFileSettingsReachTheDump) {
  struct Case {
    const char* name;
    Field field;
    std::int64_t value;
  };
  const Case cases[] = {{"tracking", Field::CameraTracking, 1}, {"modulated Space", Field::BackgroundIndex, 4}};
  for (const Case& c : cases) {
    StyleRecord record = Defaults();
    record.Set(c.field, c.value);
    record.Set(Field::LightAffectsBackground, c.field == Field::BackgroundIndex);
    record.Set(Field::MoleculeCount, 50);
    WriteStyles(record);
    const auto dump = file("scene.json");
    const Result r = Run("--dump-scene " + Quoted(dump.string()) + " --seed 5");
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    const json j = json::parse(ReadText(dump));
    EXPECT_EQ(j["molecules"].size(), 50u) << c.name;
    if (c.field == Field::CameraTracking) {
      ASSERT_TRUE(j["camera"]["target"].is_object()) << c.name;
      EXPECT_GE(j["camera"]["target"]["slot"], 1);
      EXPECT_LE(j["camera"]["target"]["slot"], 50);
      EXPECT_EQ(j["camera"]["target"]["atom"], 1);
      EXPECT_EQ(j["camera"]["position"][2], 2.0);
    } else {
      EXPECT_EQ(j["background"]["picture"], "Space");
      EXPECT_EQ(j["background"]["textureMode"], "modulate");
      EXPECT_EQ(j["background"]["width"], 640);
      EXPECT_EQ(j["background"]["height"], 480);
    }
    // Read, never written back.
    EXPECT_EQ(test::ReadBytes(config() / "QuvaneStyles.dat"),
              std::vector<std::uint8_t>(record.bytes().begin(), record.bytes().end()));
  }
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
}  // namespace velmora
