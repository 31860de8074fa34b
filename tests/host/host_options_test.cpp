#include <gtest/gtest.h>

#include <numeric>

#include "host_options.h"

namespace velmora {
namespace {

using Args = std::vector<std::string>;
using Variable = std::optional<std::string_view>;

HostParseResult Parse(const Args& args, Variable variable = std::nullopt) {
  return ParseHostCommandLine(args, variable);
}

std::string Show(const Args& args) {
  return std::accumulate(args.begin(), args.end(), std::string(),
                         [](std::string a, const std::string& b) { return a + " [" + b + "]"; });
}

TEST(HostOptionsTest, WindowsStyleCommandLinesAreLeftToTheModeTable) {
  const Args cases[] = {
      {},          {"/s"},         {"/S"},         {"/c"},       {"/c:1234"}, {"-c"},
      {"-s"},      {"s"},          {"/x"},         {"/p", "1234"}, {"-p", "1234"},
      {"/a", "99"}, {"/p:1234"},   {"/s", "--fps"}, {"/s", "--root"}, {"-"},
  };
  for (const Args& args : cases) {
    for (const Variable variable : {Variable(), Variable("0x1a00003")}) {
      const HostParseResult r = Parse(args, variable);
      EXPECT_EQ(r.outcome, HostParseOutcome::NotHost) << Show(args);
      EXPECT_EQ(r.exitStatus, 0) << Show(args);
      EXPECT_TRUE(r.message.empty()) << Show(args);
    }
  }
}

TEST(HostOptionsTest, WindowIdsInHexAndDecimal) {
  struct Case {
    std::string_view text;
    std::optional<std::uint32_t> id;
  };
  const Case cases[] = {
      {"0x1a00003", 0x1a00003}, {"0X1A", 26},         {"0xffffffff", 0xFFFFFFFFu}, {"12345", 12345},
      {"4294967295", 4294967295u}, {"1", 1},          {"0", std::nullopt},         {"0x0", std::nullopt},
      {"", std::nullopt},        {"0x", std::nullopt}, {"-5", std::nullopt},        {"12ab", std::nullopt},
      {"0x100000000", std::nullopt}, {"4294967296", std::nullopt}, {" 12", std::nullopt}, {"0x-1", std::nullopt},
      {"0xg1", std::nullopt},    {"1.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWindowId(c.text), c.id) << c.text;
}

TEST(HostOptionsTest, TargetFromOptionsAndVariable) {
  struct Case {
    Args args;
    Variable variable;
    HostTarget target;
    std::uint32_t id;
    bool fps;
  };
  const Case cases[] = {
      {{"--root"}, std::nullopt, HostTarget::Root, 0, false},
      {{"-root"}, std::nullopt, HostTarget::Root, 0, false},
      {{"--root"}, "0x2c00007", HostTarget::WindowId, 0x2c00007, false},
      {{"-root"}, "4194311", HostTarget::WindowId, 4194311, false},
      {{"--root", "--window-id", "0x51"}, "0x2c00007", HostTarget::WindowId, 0x51, false},
      {{"--window-id", "0x51", "--root"}, "0x2c00007", HostTarget::WindowId, 0x51, false},
      {{"--window-id", "81"}, "0x2c00007", HostTarget::WindowId, 81, false},
      {{"-window-id", "81"}, std::nullopt, HostTarget::WindowId, 81, false},
      {{"--window-id=0x51"}, std::nullopt, HostTarget::WindowId, 0x51, false},
      {{"--window"}, "0x2c00007", HostTarget::OwnWindow, 0, false},
      {{"-window", "-fps"}, std::nullopt, HostTarget::OwnWindow, 0, true},
      {{"--molecules", "50"}, "0x2c00007", HostTarget::None, 0, false},
      {{"--fps"}, std::nullopt, HostTarget::None, 0, true},
      {{"--root", "--fps", "--molecules", "60"}, "0x400001", HostTarget::WindowId, 0x400001, true},
  };
  for (const Case& c : cases) {
    const HostParseResult r = Parse(c.args, c.variable);
    ASSERT_EQ(r.outcome, HostParseOutcome::Run) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.exitStatus, 0) << Show(c.args);
    EXPECT_EQ(r.options.target, c.target) << Show(c.args);
    EXPECT_EQ(r.options.windowId, c.id) << Show(c.args);
    EXPECT_EQ(r.options.showFps, c.fps) << Show(c.args);
  }
}

// Every numeric option against its field and the dialog's range.
TEST(HostOptionsTest, NumbersAcceptTheDialogRangeAndNothingElse) {
  struct Case {
    std::string option;
    Field field;
  };
  const Case cases[] = {
      {"molecules", Field::MoleculeCount},  {"atoms", Field::AtomsPerMolecule},
      {"radius", Field::AtomRadius},        {"speed", Field::MovingSpeed},
      {"background-speed", Field::BackgroundSpeed}, {"light-intensity", Field::LightIntensity},
  };
  for (const Case& c : cases) {
    const FieldInfo& info = Info(c.field);
    ASSERT_LT(info.min, info.max) << c.option;
    for (const std::int64_t value : {info.min, info.max, (info.min + info.max) / 2}) {
      for (const std::string dash : {"-", "--"}) {
        const Args args{dash + c.option, std::to_string(value)};
        const HostParseResult r = Parse(args);
        ASSERT_EQ(r.outcome, HostParseOutcome::Run) << Show(args) << ": " << r.message;
        EXPECT_EQ(r.options.overrides.fields, std::vector<FieldOverride>({{c.field, value}})) << Show(args);
      }
    }
    for (const std::int64_t value : {info.min - 1, info.max + 1}) {
      const Args args{"--" + c.option, std::to_string(value)};
      const HostParseResult r = Parse(args);
      EXPECT_EQ(r.outcome, HostParseOutcome::Error) << Show(args);
      EXPECT_EQ(r.exitStatus, 2) << Show(args);
      EXPECT_NE(r.message.find(std::to_string(info.min) + " to " + std::to_string(info.max)), std::string::npos)
          << r.message;
    }
  }
}

TEST(HostOptionsTest, NamedValuesSwitchesAndColours) {
  struct Case {
    Args args;
    std::vector<FieldOverride> fields;
  };
  const Case cases[] = {
      {{"--behavior", "type1"}, {{Field::Behavior, 1}}},
      {{"-behavior", "Type2"}, {{Field::Behavior, 2}}},
      {{"--behavior=RANDOM"}, {{Field::Behavior, 3}}},
      {{"--background", "computing"}, {{Field::BackgroundIndex, 1}, {Field::UseCustomImage, 0}}},
      {{"--background", "inferno"}, {{Field::BackgroundIndex, 2}, {Field::UseCustomImage, 0}}},
      {{"--background", "chemistry"}, {{Field::BackgroundIndex, 3}, {Field::UseCustomImage, 0}}},
      {{"--background", "Space"}, {{Field::BackgroundIndex, 4}, {Field::UseCustomImage, 0}}},
      {{"-background", "matrix"}, {{Field::BackgroundIndex, 5}, {Field::UseCustomImage, 0}}},
      {{"--background-motion", "turn"}, {{Field::BackgroundMotion, 1}, {Field::BackgroundFixed, 0}}},
      {{"--background-motion", "roll"}, {{Field::BackgroundMotion, 2}, {Field::BackgroundFixed, 0}}},
      {{"--background-motion", "pitch"}, {{Field::BackgroundMotion, 3}, {Field::BackgroundFixed, 0}}},
      {{"--background-motion", "none"}, {{Field::BackgroundFixed, 1}}},
      {{"--random-color"}, {{Field::RandomColor, 1}}},
      {{"-no-random-color"}, {{Field::RandomColor, 0}}},
      {{"--tracking"}, {{Field::CameraTracking, 1}}},
      {{"-no-tracking"}, {{Field::CameraTracking, 0}}},
      {{"--light-color", "#102030"}, {{Field::LightColor, 0x00302010}}},
      {{"--light-color", "a0b0c0"}, {{Field::LightColor, 0x00C0B0A0}}},
      {{"--light-color=#FF0000"}, {{Field::LightColor, 0x000000FF}}},
      {{"--molecules", "+50"}, {{Field::MoleculeCount, 50}}},
      {{"--molecules", "50", "--molecules", "60"}, {{Field::MoleculeCount, 50}, {Field::MoleculeCount, 60}}},
      {{"--root"}, {}},
  };
  for (const Case& c : cases) {
    const HostParseResult r = Parse(c.args);
    ASSERT_EQ(r.outcome, HostParseOutcome::Run) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.options.overrides.fields, c.fields) << Show(c.args);
    EXPECT_FALSE(r.options.overrides.style) << Show(c.args);
  }
}

TEST(HostOptionsTest, StyleNameIsTakenAsItStands) {
  for (const Args& args : {Args{"--style", "Night sky"}, Args{"-style", "Night sky"}, Args{"--style=Night sky"}}) {
    const HostParseResult r = Parse(args);
    ASSERT_EQ(r.outcome, HostParseOutcome::Run) << Show(args) << ": " << r.message;
    EXPECT_EQ(r.options.overrides.style, std::optional<std::string>("Night sky")) << Show(args);
  }
}

TEST(HostOptionsTest, BadCommandLinesNameTheOptionAndWhatItAllows) {
  struct Case {
    Args args;
    Variable variable;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {{"--molecules", "300"}, std::nullopt, {"--molecules", "300", "out of range", "40 to 200"}},
      {{"-molecules", "39"}, std::nullopt, {"--molecules", "39", "40 to 200"}},
      {{"--molecules", "99999999999999999999"}, std::nullopt, {"--molecules", "out of range", "40 to 200"}},
      {{"--atoms", "abc"}, std::nullopt, {"--atoms", "\"abc\"", "not a whole number", "5 to 30"}},
      {{"--atoms", "12.5"}, std::nullopt, {"--atoms", "\"12.5\"", "5 to 30"}},
      {{"--atoms", ""}, std::nullopt, {"--atoms", "not a whole number", "5 to 30"}},
      {{"--radius"}, std::nullopt, {"--radius needs a value", "0 to 10"}},
      {{"--radius", "-1"}, std::nullopt, {"--radius", "-1", "0 to 10"}},
      {{"--speed", "11"}, std::nullopt, {"--speed", "11", "0 to 10"}},
      {{"--background-speed", "-1"}, std::nullopt, {"--background-speed", "0 to 10"}},
      {{"--light-intensity", "41"}, std::nullopt, {"--light-intensity", "41", "0 to 40"}},
      {{"--behavior", "fast"}, std::nullopt, {"--behavior", "\"fast\"", "type1, type2, random"}},
      {{"--behavior"}, std::nullopt, {"--behavior needs a value", "type1, type2, random"}},
      {{"--background", "ocean"}, std::nullopt,
       {"--background", "\"ocean\"", "computing, inferno, chemistry, space, matrix"}},
      {{"--background-motion", "yaw"}, std::nullopt, {"--background-motion", "\"yaw\"", "turn, roll, pitch, none"}},
      {{"--light-color", "#12345"}, std::nullopt, {"--light-color", "\"#12345\"", "#RRGGBB"}},
      {{"--light-color", "red"}, std::nullopt, {"--light-color", "\"red\"", "#RRGGBB"}},
      {{"--light-color", "#GG0000"}, std::nullopt, {"--light-color", "#RRGGBB"}},
      {{"--light-color", "#1234567"}, std::nullopt, {"--light-color", "#RRGGBB"}},
      {{"--window-id", "0"}, std::nullopt, {"--window-id", "\"0\"", "1 to 4294967295"}},
      {{"--window-id", "zz"}, std::nullopt, {"--window-id", "\"zz\"", "0x hex"}},
      {{"--window-id"}, std::nullopt, {"--window-id needs a value"}},
      {{"--root"}, "banana", {"XSCREENSAVER_WINDOW", "\"banana\"", "1 to 4294967295"}},
      {{"--root"}, "", {"XSCREENSAVER_WINDOW"}},
      {{"--frobnicate"}, std::nullopt, {"unknown option", "\"--frobnicate\"", "--help"}},
      {{"--root", "-s"}, std::nullopt, {"unknown option", "\"-s\""}},
      {{"--root", "-molecule", "50"}, std::nullopt, {"unknown option", "\"-molecule\""}},
      {{"--root", "extra"}, std::nullopt, {"unexpected argument", "\"extra\""}},
      {{"--root", "/s"}, std::nullopt, {"unexpected argument", "\"/s\""}},
      {{"--fps=1"}, std::nullopt, {"--fps takes no value"}},
      {{"--window", "--root"}, std::nullopt, {"--window", "--root"}},
      {{"--window-id", "5", "--window"}, std::nullopt, {"--window", "--window-id"}},
      {{"--style", ""}, std::nullopt, {"--style needs a value"}},
      {{"--style"}, std::nullopt, {"--style needs a value"}},
      {{"--add-to-xscreensaver", "--root"}, std::nullopt, {"--add-to-xscreensaver", "no other option than --window"}},
      {{"--molecules", "60", "--add-to-xscreensaver"}, std::nullopt, {"--add-to-xscreensaver", "--window"}},
      {{"--add-to-xscreensaver", "--style", "Night"}, std::nullopt, {"--add-to-xscreensaver"}},
      {{"--add-to-xscreensaver=1"}, std::nullopt, {"--add-to-xscreensaver takes no value"}},
  };
  for (const Case& c : cases) {
    const HostParseResult r = Parse(c.args, c.variable);
    ASSERT_EQ(r.outcome, HostParseOutcome::Error) << Show(c.args);
    EXPECT_EQ(r.exitStatus, 2) << Show(c.args);
    EXPECT_EQ(r.message.rfind("velmora: ", 0), 0u) << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    for (const std::string& m : c.mentions) EXPECT_NE(r.message.find(m), std::string::npos) << r.message << " / " << m;
  }
}

TEST(HostOptionsTest, AddToXScreenSaverReportsInAWindowOnlyWhenAsked) {
  struct Case {
    Args args;
    HostTarget target;
  };
  const Case cases[] = {
      {{"--add-to-xscreensaver"}, HostTarget::None},
      {{"-add-to-xscreensaver", "--window"}, HostTarget::OwnWindow},
      {{"--window", "--add-to-xscreensaver"}, HostTarget::OwnWindow},
  };
  for (const Case& c : cases) {
    const HostParseResult r = Parse(c.args, "0x1a00003");
    ASSERT_EQ(r.outcome, HostParseOutcome::AddToXScreenSaver) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.options.target, c.target) << Show(c.args);
  }
}

TEST(HostOptionsTest, HelpListsEveryOption) {
  const HostParseResult r = Parse({"-help"});
  ASSERT_EQ(r.outcome, HostParseOutcome::Help);
  EXPECT_EQ(r.exitStatus, 0);
  ASSERT_FALSE(HostOptionList().empty());
  for (const HostOptionHelp& o : HostOptionList()) {
    EXPECT_NE(r.message.find("--" + std::string(o.name)), std::string::npos) << o.name;
    // Every listed option is one the parser knows.
    EXPECT_EQ(Parse({"--" + std::string(o.name)}).message.find("unknown option"), std::string::npos) << o.name;
  }
}

StyleRecord Patterned() {
  StyleRecord r;
  for (std::size_t i = 0; i < kStyleRecordSize; ++i) r.SetByte(i, static_cast<std::uint8_t>(i * 7 + 3));
  return r;
}

TEST(HostOptionsTest, ApplyOverridesChangesOnlyTheGivenFields) {
  const HostParseResult r = Parse({"--molecules", "77", "--light-color", "#102030", "--background-motion", "none",
                                   "--behavior", "random", "--tracking", "--background", "space"});
  ASSERT_EQ(r.outcome, HostParseOutcome::Run) << r.message;
  const StyleRecord before = Patterned();
  StyleRecord after = before;
  ApplyOverrides(r.options.overrides, after);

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

TEST(HostOptionsTest, LaterValuesWin) {
  const HostParseResult r = Parse({"--molecules", "50", "--tracking", "--molecules", "60", "--no-tracking"});
  ASSERT_EQ(r.outcome, HostParseOutcome::Run) << r.message;
  StyleRecord record = Patterned();
  ApplyOverrides(r.options.overrides, record);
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

TEST(HostOptionsTest, StylesAreFoundByTheirListNames) {
  const EngineState state = StateWithStyles();
  struct Case {
    std::string_view name;
    int index;
  };
  const Case cases[] = {
      {"Calm", 1},  {"calm", 3},   {"Storm", 2},  {"STORM", 2}, {"Night sky", 4},
      {"night SKY", 4}, {"Custom", 0}, {"custom", 0}, {"Ghost", -1}, {"Missing", -1}, {"", -1},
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

TEST(HostOptionsTest, NamedStyleWithOverridesBecomesCurrentForTheRunOnly) {
  EngineState state = StateWithStyles();
  state.CurrentSettings.Set(Field::MoleculeCount, 150);
  const EngineState before = state;

  const HostParseResult r = Parse({"--root", "--style", "storm", "--atoms", "12"}, "0x400001");
  ASSERT_EQ(r.outcome, HostParseOutcome::Run) << r.message;
  EXPECT_FALSE(ApplyHostSettings(r.options.overrides, state));

  StyleRecord expected = before.StyleTable[2];
  expected.Set(Field::AtomsPerMolecule, 12);
  EXPECT_EQ(state.CurrentSettings, expected);
  EXPECT_EQ(state.StyleTable, before.StyleTable);
  EXPECT_EQ(state.StyleCount, before.StyleCount);
  EXPECT_EQ(state.SelectedStyle, before.SelectedStyle);
}

TEST(HostOptionsTest, UnknownStyleChangesNothing) {
  EngineState state = StateWithStyles();
  const EngineState before = state;
  const HostParseResult r = Parse({"--style", "Ghost", "--atoms", "12"});
  ASSERT_EQ(r.outcome, HostParseOutcome::Run) << r.message;
  const auto error = ApplyHostSettings(r.options.overrides, state);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->exitStatus, 2);
  EXPECT_NE(error->message.find("\"Ghost\""), std::string::npos) << error->message;
  EXPECT_EQ(state.CurrentSettings, before.CurrentSettings);
}

TEST(HostOptionsTest, WithoutStyleOnlyTheOverridesApply) {
  EngineState state = StateWithStyles();
  state.CurrentSettings = Patterned();
  const HostParseResult r = Parse({"--speed", "0"});
  ASSERT_EQ(r.outcome, HostParseOutcome::Run) << r.message;
  EXPECT_FALSE(ApplyHostSettings(r.options.overrides, state));
  StyleRecord expected = Patterned();
  expected.Set(Field::MovingSpeed, 0);
  EXPECT_EQ(state.CurrentSettings, expected);
}

}  // namespace
}  // namespace velmora
