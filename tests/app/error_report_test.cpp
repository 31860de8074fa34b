// How errors reach the screen: whether a box is waited for, and the one error
// guard of every animation tick.

#include "error_report.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "session_fixture.h"

namespace velmora::test {
namespace {

using Shown = std::vector<std::pair<std::string, BoxWait>>;

TEST(ErrorReportTest, OnlyABoxOverTheSaversScreenIsNotWaitedFor) {
  EXPECT_EQ(ErrorBoxWait(ErrorPlace::SaverScreen), BoxWait::No);
  EXPECT_EQ(ErrorBoxWait(ErrorPlace::OptionsDialog), BoxWait::UntilAnswered);
}

TEST(ErrorReportTest, AnActThatFailsIsShownAndReportedAsFailed) {
  FakeErrorBoxes boxes;
  EXPECT_TRUE(RunShowingErrors(boxes, BoxWait::UntilAnswered, [] {}));
  EXPECT_EQ(boxes.shown, Shown{});
  EXPECT_FALSE(RunShowingErrors(boxes, BoxWait::No, [] { throw std::runtime_error("no room"); }));
  EXPECT_EQ(boxes.shown, (Shown{{"no room", BoxWait::No}}));
}

TEST(ErrorReportTest, TheTicksShowTheirFirstErrorOnlyAndGoOn) {
  FakeErrorBoxes boxes;
  TickGuard guard;
  int steps = 0;
  const auto failing = [&steps] {
    ++steps;
    throw std::runtime_error("tick " + std::to_string(steps));
  };
  EXPECT_TRUE(guard.Run(boxes, BoxWait::No, [&steps] { ++steps; }));
  EXPECT_FALSE(guard.Run(boxes, BoxWait::No, failing));
  EXPECT_FALSE(guard.Run(boxes, BoxWait::No, failing));
  EXPECT_TRUE(guard.Run(boxes, BoxWait::No, [&steps] { ++steps; }));
  EXPECT_EQ(steps, 4) << "every tick steps";
  EXPECT_EQ(boxes.shown, (Shown{{"tick 2", BoxWait::No}}));
}

using SessionTickTest = SessionFixture;

// The session's ticks run under the guard, their boxes placed as the app says.
TEST_F(SessionTickTest, TickErrorsStandOverTheSaversScreenWhileItHasATimer) {
  FakeTimer saverTimer;
  EXPECT_EQ(session.TickErrorPlace(), ErrorPlace::OptionsDialog) << "configuration: the dialog alone";
  session.SetSaverTimer(&saverTimer);
  EXPECT_EQ(session.TickErrorPlace(), ErrorPlace::SaverScreen);
  session.SetSaverTimer(nullptr);
  EXPECT_EQ(session.TickErrorPlace(), ErrorPlace::OptionsDialog);

  session.StartEngine();
  FakeErrorBoxes boxes;
  session.AnimationTick(boxes);
  EXPECT_EQ(boxes.shown, Shown{});
}

}  // namespace
}  // namespace velmora::test
