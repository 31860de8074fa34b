// The settings a command line changes for one run, and the style it names.

#include <gtest/gtest.h>

#include "command_line_cases.h"
#include "settings_overrides.h"

namespace velmora::test {
namespace {

StyleRecord Patterned() {
  StyleRecord r;
  for (std::size_t i = 0; i < kStyleRecordSize; ++i) r.SetByte(i, static_cast<std::uint8_t>(i * 7 + 3));
  return r;
}

TEST(CommandLineTest, ApplyOverridesChangesOnlyTheGivenFields) {
  const CommandLine r = Parse({"--molecules", "77", "--light-color", "#102030", "--background-motion", "none",
                                   "--behavior", "random", "--tracking", "--background", "space"});
  ASSERT_EQ(r.mode, RunMode::Host) << r.message;
  const StyleRecord before = Patterned();
  StyleRecord after = before;
  ApplyOverrides(r.overrides, after);

  EXPECT_EQ(after.Get(Field::MoleculeCount), 77);
  EXPECT_EQ(after.Colour(Field::LightColor), 0x00302010u);
  EXPECT_EQ(after.Byte(Info(Field::LightColor).offset), 0x10);  // red is the low byte
  EXPECT_EQ(after.Get(Field::BackgroundFixed), 1);
  EXPECT_EQ(after.Get(Field::Behavior), 3);
  EXPECT_EQ(after.Get(Field::CameraTracking), 1);
  EXPECT_EQ(after.Get(Field::BackgroundIndex), 4);
  EXPECT_EQ(after.Get(Field::UseCustomImage), 0);

  const Field changed[] = {Field::MoleculeCount, Field::LightColor,     Field::BackgroundFixed, Field::Behavior,
                           Field::CameraTracking, Field::BackgroundIndex, Field::UseCustomImage};
  for (std::size_t i = 0; i < kStyleRecordSize; ++i) {
    bool inChanged = false;
    for (const Field f : changed)
      if (i >= Info(f).offset && i < Info(f).offset + EncodedSize(Info(f).encoding)) inChanged = true;
    if (!inChanged) {
      EXPECT_EQ(after.Byte(i), before.Byte(i)) << "byte " << i;
    }
  }
  // The motion itself stays as it was when the background is held still.
  EXPECT_EQ(after.Get(Field::BackgroundMotion), before.Get(Field::BackgroundMotion));
}

TEST(CommandLineTest, LaterValuesWin) {
  const CommandLine r = Parse({"--molecules", "50", "--tracking", "--molecules", "60", "--no-tracking"});
  ASSERT_EQ(r.mode, RunMode::Host) << r.message;
  StyleRecord record = Patterned();
  ApplyOverrides(r.overrides, record);
  EXPECT_EQ(record.Get(Field::MoleculeCount), 60);
  EXPECT_EQ(record.Get(Field::CameraTracking), 0);
}

EngineState StateWithStyles() {
  EngineState state;
  const char* names[] = {"", "Calm", "Storm", "calm", "Night sky", "Ghost"};
  for (std::size_t k = 0; k < std::size(names); ++k) {
    state.StyleTable[k] = Patterned();
    state.StyleTable[k].SetText(Field::StyleName, names[k]);
    state.StyleTable[k].Set(Field::MoleculeCount, static_cast<std::int64_t>(100 + k));
  }
  state.StyleCount = 5;  // "Ghost" lies beyond the used part of the table
  state.SelectedStyle = 2;
  return state;
}

TEST(CommandLineTest, StylesAreFoundByTheirListNames) {
  const EngineState state = StateWithStyles();
  struct Case {
    std::string_view name;
    int index;
  };
  const Case cases[] = {
      {"Calm", 1},  {"calm", 3},   {"Storm", 2},  {"STORM", 2}, {"Night sky", 4},
      {"night SKY", 4}, {"Custom", 0}, {"custom", 0}, {"Ghost", -1}, {"Missing", -1}, {"", -1},
      // As a host reflows a long command line inside the quotes.
      {"Night\t   sky", 4}, {"Night\n\tsky", 4}, {" Night sky\t", 4}, {"NIGHT \t SKY", 4}, {" Custom ", 0},
      // Letter case still counts before whitespace is ignored.
      {"calm ", 3}, {"Calm\t", 1},
      // Whitespace that differs in more than kind and amount.
      {"Nightsky", -1}, {"Night sky sky", -1}, {"Ni ght sky", -1}, {" \t", -1},
  };
  for (const Case& c : cases) {
    const StyleLookup lookup = ResolveStyle(state, c.name);
    EXPECT_EQ(lookup.index, c.index) << c.name;
    if (c.index < 0) {
      EXPECT_EQ(lookup.exitStatus, 2) << c.name;
      EXPECT_NE(lookup.message.find("--style"), std::string::npos) << lookup.message;
      EXPECT_NE(lookup.message.find("\"" + std::string(c.name) + "\""), std::string::npos) << lookup.message;
      EXPECT_NE(lookup.message.find("Custom, Calm, Storm, calm, Night sky"), std::string::npos) << lookup.message;
    } else {
      EXPECT_EQ(lookup.exitStatus, 0) << c.name;
      EXPECT_TRUE(lookup.message.empty()) << c.name;
    }
  }
}

TEST(CommandLineTest, NamedStyleWithOverridesBecomesCurrentForTheRunOnly) {
  EngineState state = StateWithStyles();
  state.CurrentSettings.Set(Field::MoleculeCount, 150);
  const EngineState before = state;

  const CommandLine r = Parse({"--root", "--style", "storm", "--atoms", "12"}, "0x400001");
  ASSERT_EQ(r.mode, RunMode::Host) << r.message;
  EXPECT_FALSE(ApplyRunSettings(r.overrides, state));

  StyleRecord expected = before.StyleTable[2];
  expected.Set(Field::AtomsPerMolecule, 12);
  EXPECT_EQ(state.CurrentSettings, expected);
  EXPECT_EQ(state.StyleTable, before.StyleTable);
  EXPECT_EQ(state.StyleCount, before.StyleCount);
  EXPECT_EQ(state.SelectedStyle, before.SelectedStyle);
}

TEST(CommandLineTest, UnknownStyleChangesNothing) {
  EngineState state = StateWithStyles();
  const EngineState before = state;
  const CommandLine r = Parse({"--snapshot", "a.png", "--style", "Ghost", "--atoms", "12"});
  ASSERT_EQ(r.mode, RunMode::Headless) << r.message;
  const auto error = ApplyRunSettings(r.overrides, state);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->exitStatus, 2);
  EXPECT_NE(error->message.find("\"Ghost\""), std::string::npos) << error->message;
  EXPECT_EQ(state.CurrentSettings, before.CurrentSettings);
}

// A host run draws with what it has: its style missing from the styles file
// is a warning. Every other run still stops.
TEST(CommandLineTest, OnlyHostRunsGoOnWithoutTheirStyle) {
  struct Case {
    Program program;
    Args args;
    RunMode mode;
    MissingStyle missing;
  };
  const Case cases[] = {
      {Program::Velmora, {"--root", "--style", "Ghost"}, RunMode::Host, MissingStyle::Warn},
      {Program::Velmora, {"--window-id", "0x400001", "--style", "Ghost"}, RunMode::Host, MissingStyle::Warn},
      {Program::Velmora, {"--window", "--style", "Ghost"}, RunMode::Host, MissingStyle::Warn},
      {Program::Velmora, {"--style", "Ghost"}, RunMode::Host, MissingStyle::Warn},
      {Program::Velmora, {"--snapshot", "a.png", "--style", "Ghost"}, RunMode::Headless, MissingStyle::Refuse},
      {Program::Headless, {"--dump-scene", "-", "--style", "Ghost"}, RunMode::Headless, MissingStyle::Refuse},
      {Program::Bench, {"--style", "Ghost"}, RunMode::Bench, MissingStyle::Refuse},
  };
  for (const Case& c : cases) {
    const CommandLine r = ParseCommandLine(c.program, c.args, std::nullopt);
    ASSERT_EQ(r.mode, c.mode) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.overrides.missingStyle, c.missing) << Show(c.args);
  }
}

TEST(CommandLineTest, UnknownStyleOfAHostRunIsAWarningAndTheOtherSettingsApply) {
  EngineState state = StateWithStyles();
  state.CurrentSettings = Patterned();
  const EngineState before = state;
  const CommandLine r = Parse({"--root", "--style", "Ghost", "--atoms", "12"}, "0x400001");
  ASSERT_EQ(r.mode, RunMode::Host) << r.message;

  const auto warning = ApplyRunSettings(r.overrides, state);
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->exitStatus, 0);
  EXPECT_EQ(warning->message,
            "velmora: --style: no style named \"Ghost\"; allowed: Custom, Calm, Storm, calm, Night sky; drawing "
            "with the current settings instead");
  StyleRecord expected = Patterned();
  expected.Set(Field::AtomsPerMolecule, 12);
  EXPECT_EQ(state.CurrentSettings, expected);
  EXPECT_EQ(state.StyleTable, before.StyleTable);
  EXPECT_EQ(state.SelectedStyle, before.SelectedStyle);
}

TEST(CommandLineTest, WithoutStyleOnlyTheOverridesApply) {
  EngineState state = StateWithStyles();
  state.CurrentSettings = Patterned();
  const CommandLine r = Parse({"--speed", "0"});
  ASSERT_EQ(r.mode, RunMode::Host) << r.message;
  EXPECT_FALSE(ApplyRunSettings(r.overrides, state));
  StyleRecord expected = Patterned();
  expected.Set(Field::MovingSpeed, 0);
  EXPECT_EQ(state.CurrentSettings, expected);
}

}  // namespace
}  // namespace velmora::test
