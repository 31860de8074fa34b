// The whole run as the application layer puts it together: which front end
// shows it, what is answered without one, and the saver modes' flow.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program.h"
#include "saver_modes.h"
#include "session_fixture.h"

namespace velmora::test {
namespace {

class RecordingFrontEnd : public FrontEnd {
 public:
  RecordingFrontEnd(std::vector<RunMode> modes, int status) : modes_(std::move(modes)), status_(status) {}
  bool Shows(RunMode mode) const override {
    return std::find(modes_.begin(), modes_.end(), mode) != modes_.end();
  }
  int Show(const CommandLine& line) override {
    shown.push_back(line.mode);
    return status_;
  }
  std::vector<RunMode> shown;

 private:
  std::vector<RunMode> modes_;
  int status_;
};

struct Outcome {
  int status;
  std::string out;
  std::string errors;
};

Outcome RunWith(const std::vector<std::string>& args, std::span<FrontEnd* const> frontEnds,
            DisplayEnvironment display = {.x11 = ":0"}) {
  std::ostringstream out, errors;
  const int status = RunProgram({Program::Velmora, display, out, errors}, args, frontEnds);
  return {status, out.str(), errors.str()};
}

TEST(ProgramRunTest, TheRunGoesToTheFirstFrontEndThatShowsIt) {
  RecordingFrontEnd layer({RunMode::Layer}, 5);
  RecordingFrontEnd windows({RunMode::Configuration, RunMode::Preview, RunMode::Host}, 7);
  RecordingFrontEnd alsoWindows({RunMode::Configuration, RunMode::Host}, 9);
  FrontEnd* const frontEnds[] = {&layer, &windows, &alsoWindows};

  EXPECT_EQ(RunWith({"/c"}, frontEnds).status, 7);
  EXPECT_EQ(RunWith({"--window"}, frontEnds).status, 7);
  EXPECT_EQ(RunWith({"/p", "12"}, frontEnds).status, 7);
  EXPECT_EQ(RunWith({"--layer"}, frontEnds, {.wayland = "wayland-0"}).status, 5);
  EXPECT_EQ(windows.shown, (std::vector{RunMode::Configuration, RunMode::Host, RunMode::Preview}));
  EXPECT_EQ(layer.shown, std::vector{RunMode::Layer});
  EXPECT_TRUE(alsoWindows.shown.empty());
}

TEST(ProgramRunTest, WhatNoFrontEndShowsIsAnsweredWithAMessage) {
  RecordingFrontEnd windows({RunMode::Configuration}, 0);
  FrontEnd* const frontEnds[] = {&windows};
  struct Case {
    std::vector<std::string> args;
    DisplayEnvironment display;
    int status;
    std::string out;     // the start of standard output
    std::string errors;  // a part of standard error
  };
  const Case cases[] = {
      {{"--help"}, {}, 0, "Usage: velmora", ""},
      {{"--molecules", "500"}, {}, 2, "", "velmora: --molecules: 500 is out of range"},
      {{"--root"}, {}, 2, "", "DISPLAY is not set"},
      {{"/c"}, {}, 1, "", "needs a graphical session"},
      {{"--layer"}, {.wayland = "wayland-0"}, 1, "", "velmora: this build cannot show that run"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunWith(c.args, frontEnds, c.display);
    EXPECT_EQ(outcome.status, c.status) << c.args[0];
    EXPECT_TRUE(outcome.out.starts_with(c.out)) << c.args[0] << ": " << outcome.out;
    EXPECT_NE(outcome.errors.find(c.errors), std::string::npos) << c.args[0] << ": " << outcome.errors;
  }
  EXPECT_TRUE(windows.shown.empty());
}

class RecordingSaverModes : public SaverModesView {
 public:
  void ShowOptionsDialog() override { calls.push_back("dialog"); }
  bool ShowPreview(std::int64_t window) override {
    calls.push_back("preview " + std::to_string(window));
    return previewWindowExists;
  }
  void ShowSaver() override { calls.push_back("saver"); }
  int RunUntilClosed() override {
    calls.push_back("loop");
    return 4;
  }
  bool previewWindowExists = true;
  std::vector<std::string> calls;
};

using SaverModesTest = SessionFixture;

TEST_F(SaverModesTest, EachModeShowsItsWindowsAndEndsWithItsStatus) {
  std::ostringstream errors;
  const auto show = [&](RunMode mode, std::int64_t window, RecordingSaverModes& view) {
    CommandLine line;
    line.mode = mode;
    line.window = window;
    return ShowSaverModes(line, session, view, errors);
  };
  RecordingSaverModes configuration, saver, preview, missingWindow;
  missingWindow.previewWindowExists = false;

  EXPECT_EQ(show(RunMode::Configuration, 0, configuration), session.ConfigurationStatus());
  EXPECT_EQ(configuration.calls, std::vector<std::string>{"dialog"});
  EXPECT_EQ(show(RunMode::Saver, 0, saver), 4);
  EXPECT_EQ(saver.calls, (std::vector<std::string>{"saver", "loop"}));
  EXPECT_EQ(show(RunMode::Preview, 77, preview), 4);
  EXPECT_EQ(preview.calls, (std::vector<std::string>{"preview 77", "loop"}));
  EXPECT_TRUE(errors.str().empty());

  EXPECT_EQ(show(RunMode::Preview, 1234, missingWindow), 1);
  EXPECT_EQ(missingWindow.calls, std::vector<std::string>{"preview 1234"});
  EXPECT_EQ(errors.str(), "velmora: no window 1234 to draw the preview into\n");
}

}  // namespace
}  // namespace velmora::test
