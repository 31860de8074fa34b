// The JSON scene dump of the display-free commands: on standard output as in a
// file, and what it tells of settings, styles, molecules, camera, light and
// background, from the styles file as from the defaults.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "headless_fixture.h"
#include "record_fields.h"

namespace velmora::test {
namespace {

using nlohmann::json;

TEST_F(HeadlessTest, DumpToStandardOutputIsTheDumpOfTheFile) {
  const auto dump = file("scene.json");
  ASSERT_EQ(Run("--dump-scene " + Quoted(dump.string()) + " --seed 8 --steps 2").status, 0);
  const Result r = Run("--dump-scene - --seed 8 --steps 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(json::parse(r.out), json::parse(ReadText(dump)));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "-"));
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

}  // namespace
}  // namespace velmora::test
