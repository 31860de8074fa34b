// Which runs need which display, decided before the toolkit starts.

#include <gtest/gtest.h>

#include <numeric>

#include "display_check.h"

namespace velmora {
namespace {

using Args = std::vector<std::string>;

const DisplayEnvironment kNone{};
const DisplayEnvironment kX11{.x11 = ":0"};
const DisplayEnvironment kWayland{.wayland = "wayland-0"};
const DisplayEnvironment kOffscreen{.otherPlatform = true};

std::optional<DisplayRefusal> Check(const Args& args, const DisplayEnvironment& environment,
                                    std::optional<std::string_view> xscreensaverWindow = std::nullopt) {
  return CheckDisplay(ParseCommandLine(Program::Velmora, args, xscreensaverWindow), environment);
}

std::string Show(const Args& args) {
  return std::accumulate(args.begin(), args.end(), std::string(),
                         [](std::string a, const std::string& b) { return a + " [" + b + "]"; });
}

TEST(DisplayCheckTest, RunsWithoutWindowsNeedNoDisplay) {
  const Args cases[] = {
      {"--help"},       {"-version"},          {"--snapshot", "a.png"},     {"--dump-scene", "-", "--molecules", "40"},
      {"/a", "1234"},   {"--add-to-xscreensaver"}, {"--molecules", "5"},   {"--sparkle"},
      {"--root", "--window"},
  };
  for (const Args& args : cases) EXPECT_FALSE(Check(args, kNone)) << Show(args);
}

TEST(DisplayCheckTest, WindowsOfOurOwnNeedAGraphicalSessionOfEitherKind) {
  const Args cases[] = {
      {},           {"/c"},           {"/s"},           {"-s"},     {"/p", "1234"},
      {"--window"}, {"--molecules", "40"}, {"--add-to-xscreensaver", "--window"},
  };
  for (const Args& args : cases) {
    SCOPED_TRACE(Show(args));
    for (const DisplayEnvironment& there : {kX11, kWayland, kOffscreen}) EXPECT_FALSE(Check(args, there));
    const std::optional<DisplayRefusal> refusal = Check(args, kNone);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->exitStatus, 1);
    EXPECT_EQ(refusal->message.find('\n'), std::string::npos) << refusal->message;
    for (const char* said : {"velmora: ", "graphical session", "DISPLAY", "WAYLAND_DISPLAY", "--snapshot",
                             "--dump-scene", "--help"})
      EXPECT_NE(refusal->message.find(said), std::string::npos) << said << " in " << refusal->message;
  }
}

// The host's window and the root window are X windows, whatever the toolkit
// could draw on.
TEST(DisplayCheckTest, HostWindowsNeedAnXDisplay) {
  struct Case {
    Args args;
    std::optional<std::string_view> xscreensaverWindow;
  };
  const Case cases[] = {
      {{"--root"}, std::nullopt},
      {{"-root", "--fps"}, "0x400001"},
      {{"--window-id", "0x400001"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.args));
    EXPECT_FALSE(Check(c.args, kX11, c.xscreensaverWindow));
    for (const DisplayEnvironment& without : {kNone, kWayland, kOffscreen}) {
      const std::optional<DisplayRefusal> refusal = Check(c.args, without, c.xscreensaverWindow);
      ASSERT_TRUE(refusal);
      EXPECT_EQ(refusal->exitStatus, kUsageExitStatus);
      EXPECT_EQ(refusal->message.find('\n'), std::string::npos) << refusal->message;
      for (const char* said : {"--root", "--window-id", "X11 screen-saver hosts", "Wayland", "velmora --idle 300"})
        EXPECT_NE(refusal->message.find(said), std::string::npos) << said << " in " << refusal->message;
    }
  }
}

// The layer shell is a Wayland compositor's; an X display is no stand-in.
TEST(DisplayCheckTest, LayerSurfacesNeedAWaylandDisplay) {
  for (const Args& args : {Args{"--layer"}, Args{"--layer", "background"}}) {
    SCOPED_TRACE(Show(args));
    EXPECT_FALSE(Check(args, kWayland));
    for (const DisplayEnvironment& without : {kNone, kX11, kOffscreen}) {
      const std::optional<DisplayRefusal> refusal = Check(args, without);
      ASSERT_TRUE(refusal);
      EXPECT_EQ(refusal->exitStatus, kUsageExitStatus);
      for (const char* said : {"--layer", "Wayland", "WAYLAND_DISPLAY"})
        EXPECT_NE(refusal->message.find(said), std::string::npos) << said << " in " << refusal->message;
    }
  }
}

}  // namespace
}  // namespace velmora
