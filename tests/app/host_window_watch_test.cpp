// A run inside a host's window: it follows the window's size and ends once,
// at the first look that finds the window (or its program) gone.

#include "host_window_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Log = std::vector<std::string>;

class FakeHostWindowView : public HostWindowView {
 public:
  void StartHostWatch(int intervalMs) override { log.push_back("start watch " + std::to_string(intervalMs)); }
  void StopHostWatch() override { log.push_back("stop watch"); }
  std::optional<WindowSize> HostWindowSize() override { return window; }
  void FitToHostWindow(WindowSize size) override {
    log.push_back("fit " + std::to_string(size.width) + "x" + std::to_string(size.height));
  }
  void EndWithHostWindow() override { log.push_back("end"); }

  Log Take() { return std::exchange(log, {}); }

  Log log;
  std::optional<WindowSize> window = WindowSize{320, 240};
};

class HostWindowWatchTest : public ::testing::Test {
 protected:
  FakeHostWindowView view;
  HostWindowWatch watch{view};
};

// Often enough that the look and the run's end together stay well inside a
// quarter of a second of the host's end.
TEST_F(HostWindowWatchTest, WatchesTenTimesASecond) {
  watch.Start();
  EXPECT_EQ(view.Take(), Log{"start watch 100"});
}

TEST_F(HostWindowWatchTest, FollowsTheWindowsSize) {
  watch.Start();
  view.Take();
  watch.Tick();
  view.window = WindowSize{400, 300};
  watch.Tick();
  EXPECT_EQ(view.Take(), (Log{"fit 320x240", "fit 400x300"}));
}

TEST_F(HostWindowWatchTest, EndsOnceWhenTheWindowIsGone) {
  watch.Start();
  watch.Tick();
  view.Take();
  view.window = std::nullopt;
  watch.Tick();
  EXPECT_EQ(view.Take(), (Log{"stop watch", "end"}));
  // A tick already queued, or a new window under a reused handle, changes nothing.
  watch.Tick();
  view.window = WindowSize{100, 100};
  watch.Tick();
  EXPECT_EQ(view.Take(), Log{});
}

}  // namespace
}  // namespace velmora
