// Each program's command line: modes, targets, values and the mistakes named.

#include <gtest/gtest.h>

#include "command_line_cases.h"

namespace velmora::test {
namespace {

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

}  // namespace
}  // namespace velmora::test
