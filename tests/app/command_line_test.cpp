#include <gtest/gtest.h>

#include <numeric>

#include "command_line.h"

namespace velmora {
namespace {

using Args = std::vector<std::string>;
using Variable = std::optional<std::string_view>;

CommandLine Parse(const Args& args, Variable variable = std::nullopt) {
  return ParseCommandLine(Program::Velmora, args, variable);
}

std::string Show(const Args& args) {
  return std::accumulate(args.begin(), args.end(), std::string(),
                         [](std::string a, const std::string& b) { return a + " [" + b + "]"; });
}

TEST(CommandLineTest, WindowsStyleCommandLinesAreReadByTheModeTable) {
  struct Case {
    Args args;
    RunMode mode;
    std::int64_t window;
  };
  const Case cases[] = {
      {{}, RunMode::Configuration, 0},          {{"/s"}, RunMode::Saver, 0},
      {{"/S"}, RunMode::Saver, 0},              {{"/c"}, RunMode::Configuration, 0},
      {{"/c:1234"}, RunMode::Configuration, 0}, {{"-c"}, RunMode::Configuration, 0},
      {{"-s"}, RunMode::Saver, 0},              {{"s"}, RunMode::Saver, 0},
      {{"/x"}, RunMode::Saver, 0},              {{"/p", "1234"}, RunMode::Preview, 1234},
      {{"-p", "1234"}, RunMode::Preview, 1234}, {{"/a", "99"}, RunMode::PasswordChange, 99},
      {{"/p:1234"}, RunMode::Saver, 0},         {{"/s", "--fps"}, RunMode::Saver, 0},
      {{"/s", "--root"}, RunMode::Saver, 0},    {{"-"}, RunMode::Saver, 0},
  };
  for (const Case& c : cases) {
    for (const Variable variable : {Variable(), Variable("0x1a00003")}) {
      const CommandLine r = Parse(c.args, variable);
      EXPECT_EQ(r.mode, c.mode) << Show(c.args);
      EXPECT_EQ(r.window, c.window) << Show(c.args);
      EXPECT_EQ(r.exitStatus, 0) << Show(c.args);
      EXPECT_TRUE(r.message.empty()) << Show(c.args);
    }
  }
}

TEST(CommandLineTest, TheWindowsSaverTakesEveryLineAsTheModeTableReadsIt) {
  struct Case {
    Args args;
    RunMode mode;
  };
  const Case cases[] = {
      {{"--help"}, RunMode::Saver}, {{"-root"}, RunMode::Saver}, {{"/c"}, RunMode::Configuration},
      {{"/p", "5"}, RunMode::Preview}, {{"--snapshot", "a.png"}, RunMode::Saver},
  };
  for (const Case& c : cases) {
    const CommandLine r = ParseCommandLine(Program::WindowsSaver, c.args, std::nullopt);
    EXPECT_EQ(r.mode, c.mode) << Show(c.args);
    EXPECT_TRUE(r.message.empty()) << Show(c.args);
  }
}

TEST(CommandLineTest, WindowIdsInHexAndDecimal) {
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

TEST(CommandLineTest, TargetFromOptionsAndVariable) {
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
    const CommandLine r = Parse(c.args, c.variable);
    ASSERT_EQ(r.mode, RunMode::Host) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.exitStatus, 0) << Show(c.args);
    EXPECT_EQ(r.host.target, c.target) << Show(c.args);
    EXPECT_EQ(r.host.windowId, c.id) << Show(c.args);
    EXPECT_EQ(r.host.showFps, c.fps) << Show(c.args);
  }
}

// Every numeric option against its field and the dialog's range.
TEST(CommandLineTest, NumbersAcceptTheDialogRangeAndNothingElse) {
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
        const CommandLine r = Parse(args);
        ASSERT_EQ(r.mode, RunMode::Host) << Show(args) << ": " << r.message;
        EXPECT_EQ(r.overrides.fields, std::vector<FieldOverride>({{c.field, value}})) << Show(args);
      }
    }
    for (const std::int64_t value : {info.min - 1, info.max + 1}) {
      const Args args{"--" + c.option, std::to_string(value)};
      const CommandLine r = Parse(args);
      EXPECT_EQ(r.mode, RunMode::Error) << Show(args);
      EXPECT_EQ(r.exitStatus, 2) << Show(args);
      EXPECT_NE(r.message.find(std::to_string(info.min) + " to " + std::to_string(info.max)), std::string::npos)
          << r.message;
    }
  }
}

TEST(CommandLineTest, NamedValuesSwitchesAndColours) {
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
    const CommandLine r = Parse(c.args);
    ASSERT_EQ(r.mode, RunMode::Host) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.overrides.fields, c.fields) << Show(c.args);
    EXPECT_FALSE(r.overrides.style) << Show(c.args);
  }
}

TEST(CommandLineTest, StyleNameIsTakenAsItStands) {
  for (const Args& args : {Args{"--style", "Night sky"}, Args{"-style", "Night sky"}, Args{"--style=Night sky"}}) {
    const CommandLine r = Parse(args);
    ASSERT_EQ(r.mode, RunMode::Host) << Show(args) << ": " << r.message;
    EXPECT_EQ(r.overrides.style, std::optional<std::string>("Night sky")) << Show(args);
  }
}

TEST(CommandLineTest, BadCommandLinesNameTheOptionAndWhatItAllows) {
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
      {{"--layer=side"}, std::nullopt, {"--layer", "\"side\"", "overlay, background"}},
      {{"--layer", "side"}, std::nullopt, {"unexpected argument", "\"side\""}},
      {{"--layer", "--window"}, std::nullopt, {"--layer", "--window"}},
      {{"--root", "--layer", "background"}, std::nullopt, {"--layer", "--root"}},
      {{"--layer", "--fps"}, std::nullopt, {"--layer", "--fps"}},
  };
  for (const Case& c : cases) {
    const CommandLine r = Parse(c.args, c.variable);
    ASSERT_EQ(r.mode, RunMode::Error) << Show(c.args);
    EXPECT_EQ(r.exitStatus, 2) << Show(c.args);
    EXPECT_EQ(r.message.rfind("velmora: ", 0), 0u) << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    for (const std::string& m : c.mentions) EXPECT_NE(r.message.find(m), std::string::npos) << r.message << " / " << m;
  }
}

TEST(CommandLineTest, AddToXScreenSaverReportsInAWindowOnlyWhenAsked) {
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
    const CommandLine r = Parse(c.args, "0x1a00003");
    ASSERT_EQ(r.mode, RunMode::AddToXScreenSaver) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.host.target, c.target) << Show(c.args);
  }
}

TEST(CommandLineTest, LayerTakesAnOptionalLayerName) {
  struct Case {
    Args args;
    SurfaceLayer layer;
    std::int64_t molecules;  // 0: not given
  };
  const Case cases[] = {
      {{"--layer"}, SurfaceLayer::Overlay, 0},
      {{"-layer", "overlay"}, SurfaceLayer::Overlay, 0},
      {{"--layer", "background"}, SurfaceLayer::Background, 0},
      {{"--layer=background"}, SurfaceLayer::Background, 0},
      {{"--layer", "--molecules", "60"}, SurfaceLayer::Overlay, 60},
      {{"--molecules", "60", "--layer", "background"}, SurfaceLayer::Background, 60},
  };
  for (const Case& c : cases) {
    const CommandLine r = Parse(c.args, "0x1a00003");
    ASSERT_EQ(r.mode, RunMode::Layer) << Show(c.args) << ": " << r.message;
    EXPECT_EQ(r.host.layer, c.layer) << Show(c.args);
    EXPECT_EQ(r.overrides.fields.empty(), c.molecules == 0) << Show(c.args);
    if (c.molecules) {
      EXPECT_EQ(r.overrides.fields.front().value, c.molecules) << Show(c.args);
    }
  }
  EXPECT_EQ(Parse({"--window"}).host.layer, SurfaceLayer::None);
}

TEST(CommandLineTest, HelpListsEveryOption) {
  const CommandLine r = Parse({"-help"});
  ASSERT_EQ(r.mode, RunMode::Help);
  EXPECT_EQ(r.exitStatus, 0);
  ASSERT_FALSE(OptionList(Program::Velmora).empty());
  for (const OptionHelp& o : OptionList(Program::Velmora)) {
    EXPECT_NE(r.message.find("--" + std::string(o.name)), std::string::npos) << o.name;
    // Every listed option is one the parser knows.
    EXPECT_EQ(Parse({"--" + std::string(o.name)}).message.find("unknown option"), std::string::npos) << o.name;
  }
}

// The settings overrides are one vocabulary: every program takes them with the
// same ranges, the same messages and exit status 2.
TEST(CommandLineTest, EveryProgramTakesTheSettingsAlike) {
  struct Program_ {
    std::string_view name;
    Program program;
    Args prefix;  // what makes the command line one of that program's runs
    RunMode mode;
  };
  const Program_ programs[] = {
      {"host", Program::Velmora, {"--window"}, RunMode::Host},
      {"snapshot", Program::Velmora, {"--snapshot", "out.png"}, RunMode::Headless},
      {"dump", Program::Velmora, {"--dump-scene", "-"}, RunMode::Headless},
      {"headless", Program::Headless, {"--snapshot", "out.png"}, RunMode::Headless},
      {"bench", Program::Bench, {}, RunMode::Bench},
  };
  const Args good{"--molecules", "40", "-background", "matrix", "--light-color", "FF0000", "--style", "Calm",
                  "--no-tracking", "-speed", "3"};
  const std::vector<FieldOverride> expected{{Field::MoleculeCount, 40}, {Field::BackgroundIndex, 5},
                                            {Field::UseCustomImage, 0}, {Field::LightColor, 0x0000FF},
                                            {Field::CameraTracking, 0}, {Field::MovingSpeed, 3}};
  const Args bad[] = {{"--molecules", "300"}, {"--background", "ocean"}, {"--light-color", "red"},
                      {"--atoms"},            {"--frobnicate"},          {"--style", ""}};
  std::vector<std::string> firstMessages;
  for (const Program_& p : programs) {
    Args args = p.prefix;
    args.insert(args.end(), good.begin(), good.end());
    const CommandLine r = ParseCommandLine(p.program, args, std::nullopt);
    ASSERT_EQ(r.mode, p.mode) << p.name << ": " << r.message;
    EXPECT_EQ(r.overrides.fields, expected) << p.name;
    EXPECT_EQ(r.overrides.style, std::optional<std::string>("Calm")) << p.name;

    for (std::size_t k = 0; k < std::size(bad); ++k) {
      Args line = p.prefix;
      line.insert(line.end(), bad[k].begin(), bad[k].end());
      const CommandLine e = ParseCommandLine(p.program, line, std::nullopt);
      ASSERT_EQ(e.mode, RunMode::Error) << p.name << Show(line);
      EXPECT_EQ(e.exitStatus, 2) << p.name << Show(line);
      // The same words after the program's name.
      const std::string words = e.message.substr(e.message.find(": ") + 2);
      if (firstMessages.size() <= k) firstMessages.push_back(words);
      else EXPECT_EQ(words, firstMessages[k]) << p.name << Show(line);
    }
  }
}

TEST(CommandLineTest, DisplayFreeAndBenchmarkOptions) {
  const CommandLine snap = Parse({"--snapshot", "a.jpg", "--dump-scene=b.json", "--size", "640x480", "--steps",
                                  "12", "--seed", "4294967295", "--molecules", "40"});
  ASSERT_EQ(snap.mode, RunMode::Headless) << snap.message;
  EXPECT_EQ(snap.drawing.snapshot, "a.jpg");
  EXPECT_EQ(snap.drawing.dump, "b.json");
  EXPECT_EQ(snap.drawing.size, (PixelSize{640, 480}));
  EXPECT_EQ(snap.drawing.steps, 12);
  EXPECT_EQ(snap.drawing.seed, std::optional<std::uint32_t>(4294967295u));
  // Anywhere on the line, with the Windows-style lines still left alone.
  EXPECT_EQ(Parse({"--size", "10x10", "--dump-scene=x.json"}).mode, RunMode::Headless);
  EXPECT_EQ(Parse({"/c", "--size", "5x5"}).mode, RunMode::Configuration);
  EXPECT_EQ(Parse({"--snapshots", "a.png"}).mode, RunMode::Error);

  const CommandLine bench = ParseCommandLine(
      Program::Bench, {"--frames", "5", "--warmup", "0", "--plain", "--default-heap", "--background-only", "-seed", "7"},
      std::nullopt);
  ASSERT_EQ(bench.mode, RunMode::Bench) << bench.message;
  EXPECT_EQ(bench.bench.frames, 5);
  EXPECT_EQ(bench.bench.warmup, 0);
  EXPECT_TRUE(bench.bench.plain && bench.bench.defaultHeap && bench.bench.backgroundOnly);
  EXPECT_EQ(bench.bench.seed, std::optional<std::uint32_t>(7));
  EXPECT_FALSE(bench.bench.size);
}

TEST(CommandLineTest, OptionsOfOneRunAreRefusedInAnother) {
  struct Case {
    Program program;
    Args args;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {Program::Velmora, {"--root", "--snapshot", "a.png"}, {"--root", "--snapshot"}},
      {Program::Velmora, {"--dump-scene", "a.json", "--fps"}, {"--fps", "--dump-scene"}},
      {Program::Velmora, {"--window", "--steps", "3"}, {"--steps", "--snapshot"}},
      {Program::Velmora, {"--size", "5x5"}, {"--size", "--snapshot"}},
      {Program::Velmora, {"--frames", "3"}, {"unknown option", "\"--frames\""}},
      {Program::Headless, {"--steps", "3"}, {"nothing to do", "--snapshot"}},
      {Program::Headless, {"--snapshot", "a.png", "--root"}, {"unknown option", "\"--root\""}},
      {Program::Bench, {"--snapshot", "a.png"}, {"unknown option", "--help"}},
      {Program::Bench, {"--frames", "0"}, {"--frames", "1 to 1000000"}},
      {Program::Bench, {"extra"}, {"unexpected argument", "\"extra\""}},
      {Program::Velmora, {"--snapshot", "a.png", "--size", "0x5"}, {"--size", "WIDTHxHEIGHT"}},
      {Program::Velmora, {"--snapshot", "a.png", "--size", "800"}, {"--size", "\"800\""}},
      {Program::Velmora, {"--snapshot", "a.png", "--size", "20000x10"}, {"--size", "1 to 16384"}},
      {Program::Velmora, {"--snapshot", "a.png", "--steps", "-1"}, {"--steps", "out of range", "0 to 100000000"}},
      {Program::Velmora, {"--snapshot", "a.png", "--seed", "abc"}, {"--seed", "not a whole number"}},
      {Program::Velmora, {"--snapshot", "a.png", "--seed", "4294967296"}, {"--seed", "0 to 4294967295"}},
      {Program::Velmora, {"--snapshot"}, {"--snapshot needs a value"}},
  };
  for (const Case& c : cases) {
    const CommandLine r = ParseCommandLine(c.program, c.args, std::nullopt);
    ASSERT_EQ(r.mode, RunMode::Error) << Show(c.args);
    EXPECT_EQ(r.exitStatus, 2) << Show(c.args);
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    for (const std::string& m : c.mentions) EXPECT_NE(r.message.find(m), std::string::npos) << r.message << " / " << m;
  }
}

TEST(CommandLineTest, HelpListsEachProgramsOptionsOnce) {
  for (const Program program : {Program::Velmora, Program::Headless, Program::Bench}) {
    const CommandLine r = ParseCommandLine(program, {"--help"}, std::nullopt);
    ASSERT_EQ(r.mode, RunMode::Help);
    for (const OptionHelp& o : OptionList(program)) {
      const std::string listed = "  --" + o.name + (o.value.empty() ? "" : " " + o.value);
      const std::size_t at = r.message.find(listed + " ");
      const std::size_t atEnd = r.message.find(listed + "\n");
      EXPECT_TRUE(at != std::string::npos || atEnd != std::string::npos) << o.name;
      EXPECT_EQ(r.message.find(listed, std::min(at, atEnd) + 1), std::string::npos) << o.name << " listed twice";
    }
    // The light colour is written without '#', as a host's command line needs it.
    EXPECT_NE(r.message.find("--light-color RRGGBB"), std::string::npos);
  }
  const std::string velmora = ParseCommandLine(Program::Velmora, {"--help"}, std::nullopt).message;
  for (const char* listed : {"--snapshot FILE", "--dump-scene FILE", "--root", "--style NAME"})
    EXPECT_NE(velmora.find(listed), std::string::npos) << listed;
  const std::string bench = ParseCommandLine(Program::Bench, {"--help"}, std::nullopt).message;
  EXPECT_EQ(bench.find("--root"), std::string::npos);
  EXPECT_NE(bench.find("--background-only"), std::string::npos);
}

// --help reads on a terminal of 80 columns, and what is wrapped is all there.
TEST(CommandLineTest, HelpFitsInEightyColumns) {
  for (const Program program : {Program::Velmora, Program::Headless, Program::Bench}) {
    const std::string help = ParseCommandLine(program, {"--help"}, std::nullopt).message;
    std::size_t start = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start = end + 1))
      EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    std::string joined;  // continued lines joined again
    for (std::size_t i = 0; i < help.size(); ++i) {
      if (help[i] == '\n' && help.find_first_not_of(' ', i + 1) == i + 31) {
        joined += ' ';
        i += 30;
      } else {
        joined += help[i];
      }
    }
    for (const OptionHelp& o : OptionList(program)) EXPECT_NE(joined.find(o.text), std::string::npos) << o.text;
  }
}

// help2man takes "  or:" lines as further synopsis lines.
TEST(CommandLineTest, HelpStartsWithTheSynopsis) {
  const std::string help = Parse({"--help"}).message;
  EXPECT_TRUE(help.starts_with("Usage: velmora [OPTION]...\n"
                               "  or:  velmora --snapshot FILE [--dump-scene FILE] [OPTION]...\n"))
      << help;
}

// The version and nothing else, as packaging tools read it.
TEST(CommandLineTest, VersionIsTheProjectsVersionAlone) {
  const Args cases[] = {{"--version"}, {"-version"}, {"--molecules", "40", "--version"}, {"--version", "--help"}};
  for (const Program program : {Program::Velmora, Program::Headless, Program::Bench}) {
    for (const Args& args : cases) {
      const CommandLine r = ParseCommandLine(program, args, std::nullopt);
      ASSERT_EQ(r.mode, RunMode::Help) << Show(args) << ": " << r.message;
      EXPECT_EQ(r.exitStatus, 0);
      EXPECT_EQ(r.message, VELMORA_VERSION "\n") << Show(args);
    }
  }
  EXPECT_EQ(Parse({"--version=1"}).mode, RunMode::Error);
}

// The short forms print what the long ones print, wherever they stand on one
// of our command lines, and the host's switches keep their meaning.
TEST(CommandLineTest, ShortFormsOfHelpAndVersion) {
  struct Case {
    Args args;
    bool help;  // else the version
  };
  const Case cases[] = {
      {{"-h"}, true},           {{"-?"}, true}, {{"help"}, true}, {{"-v"}, false}, {{"--style", "A", "-h"}, true},
      {{"--molecules", "40", "-v"}, false},
  };
  for (const Program program : {Program::Velmora, Program::Headless, Program::Bench}) {
    for (const Case& c : cases) {
      const CommandLine r = ParseCommandLine(program, c.args, std::nullopt);
      ASSERT_EQ(r.mode, RunMode::Help) << Show(c.args) << ": " << r.message;
      EXPECT_EQ(r.exitStatus, 0);
      EXPECT_EQ(r.message, c.help ? Usage(program) : VELMORA_VERSION "\n") << Show(c.args);
    }
  }
  for (const Args& args : {Args{"/s"}, Args{"/c"}, Args{"/p", "1234"}, Args{"/a", "99"}, Args{"-s"}, Args{"/h"}})
    EXPECT_NE(Parse(args).mode, RunMode::Help) << Show(args);
}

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
}  // namespace velmora
