// What ends the saver: typed keys and pointer movement in saver mode, the
// cursor poll, the password guard with its prompt's own event loop, and the
// order of the monitors' windows; through a view that writes down what it was
// asked to do.

#include "saver_policy.h"

#include <gtest/gtest.h>

#include "fake_saver_view.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using test::FakeSaverView;
using test::Log;

const Log kClosed{"ask", "stop poll", "show cursor", "close"};

template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}

class SaverPolicyTest : public ::testing::Test {
 protected:
  void EnterSaver() {
    policy.EnterSaverMode();
    view.Take();
  }

  FakeSaverView view;
  SaverPolicy policy{view};
};

TEST_F(SaverPolicyTest, SaverModeHidesTheCursorAndPollsFromOneSample) {
  // Outside saver mode Space asks for the options and nothing ends.
  EXPECT_EQ(policy.KeyPressed(" "), KeyOutcome::OpenOptions);
  EXPECT_EQ(view.Take(), Log{});
  policy.EnterSaverMode();
  EXPECT_EQ(view.Take(), (Log{"hide cursor", "start poll 500"}));
  EXPECT_EQ(view.cursorReads, 1);
  // That first sample only recorded where the pointer was.
  policy.CursorPollTick();
  EXPECT_EQ(view.Take(), Log{});
  // From now on the same key ends the saver.
  EXPECT_EQ(policy.KeyPressed(" "), KeyOutcome::Nothing);
  EXPECT_EQ(view.Take(), kClosed);
}

TEST_F(SaverPolicyTest, WithoutAGlobalPointerNothingIsPolled) {
  view.cursor = std::nullopt;
  policy.EnterSaverMode();
  EXPECT_EQ(view.Take(), Log{"hide cursor"});
  // A stray tick asks nothing, and movement through the toolkit still ends the saver.
  policy.CursorPollTick();
  policy.PointerMoved({10, 10});
  EXPECT_EQ(view.Take(), Log{});
  policy.PointerMoved({10, 11});
  EXPECT_EQ(view.Take(), kClosed);
}

struct KeyCase {
  const char* name;
  std::string typed;
  bool ends;
};

class SaverKeyTest : public SaverPolicyTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SaverKeyTest, OnlyAKeyThatTypesEndsTheSaver) {
  EnterSaver();
  EXPECT_EQ(policy.KeyPressed(GetParam().typed), KeyOutcome::Nothing);
  EXPECT_EQ(view.Take(), GetParam().ends ? kClosed : Log{});
}

INSTANTIATE_TEST_SUITE_P(Keys, SaverKeyTest,
                         ::testing::Values(KeyCase{"letter", "a", true}, KeyCase{"digit", "7", true},
                                           // Space opens the options only outside saver mode.
                                           KeyCase{"space", " ", true}, KeyCase{"escape", "\x1b", true},
                                           KeyCase{"return_key", "\r", true}, KeyCase{"umlaut", "\xc3\xa4", true},
                                           KeyCase{"shift_control_arrow_or_function_key", "", false}),
                         NameOf<KeyCase>);

TEST_F(SaverPolicyTest, OutsideSaverModeSpaceOpensTheOptionsAndNothingEnds) {
  EXPECT_EQ(policy.KeyPressed(" "), KeyOutcome::OpenOptions);
  EXPECT_EQ(policy.KeyPressed("a"), KeyOutcome::Nothing);
  EXPECT_EQ(policy.KeyPressed("\r"), KeyOutcome::Nothing);
  EXPECT_EQ(policy.KeyPressed(""), KeyOutcome::Nothing);
  policy.PointerMoved({1, 1});
  policy.PointerMoved({400, 300});
  policy.SaverClosing();
  EXPECT_EQ(view.Take(), Log{});
  EXPECT_EQ(view.cursorReads, 0);
}

struct MoveCase {
  const char* name;
  CursorPoint to;
  bool ends;
};

class PointerMoveTest : public SaverPolicyTest, public ::testing::WithParamInterface<MoveCase> {};

// The toolkit's move events and the poll's samples alike: a move to the same
// point is none, one pixel is enough.
TEST_P(PointerMoveTest, MovedPointerEndsTheSaver) {
  EnterSaver();
  policy.PointerMoved({300, 200});  // the report a window gets as it appears under the pointer
  EXPECT_EQ(view.Take(), Log{});
  policy.PointerMoved(GetParam().to);
  EXPECT_EQ(view.Take(), GetParam().ends ? kClosed : Log{});
}

TEST_P(PointerMoveTest, PolledPointerEndsTheSaver) {
  EnterSaver();
  view.cursor = GetParam().to;
  policy.CursorPollTick();
  EXPECT_EQ(view.Take(), GetParam().ends ? kClosed : Log{});
}

INSTANTIATE_TEST_SUITE_P(Moves, PointerMoveTest,
                         ::testing::Values(MoveCase{"still", {300, 200}, false},
                                           MoveCase{"one_pixel_right", {301, 200}, true},
                                           MoveCase{"one_pixel_up", {300, 199}, true},
                                           MoveCase{"far_away", {50, 600}, true}),
                         NameOf<MoveCase>);

TEST_F(SaverPolicyTest, PollNoticesOnlyWhereThePointerIsAtEachSample) {
  EnterSaver();
  // Away and back between two samples goes unnoticed.
  view.cursor = CursorPoint{300, 200};
  policy.CursorPollTick();
  // A sample that cannot be read changes nothing; the next is compared with the last one read.
  view.cursor = std::nullopt;
  policy.CursorPollTick();
  view.cursor = CursorPoint{300, 200};
  policy.CursorPollTick();
  EXPECT_EQ(view.Take(), Log{});
  EXPECT_EQ(view.cursorReads, 4);
}

// The poll and the move events keep their own last points: the poll's screen
// pixels and a toolkit's scaled units need not agree.
TEST_F(SaverPolicyTest, PollAndMoveEventsAreComparedEachWithItsOwn) {
  EnterSaver();
  policy.PointerMoved({150, 100});
  policy.CursorPollTick();
  policy.PointerMoved({150, 100});
  EXPECT_EQ(view.Take(), Log{});
}

TEST_F(SaverPolicyTest, RefusedPasswordKeepsTheSaverAndTheNextMovementAsksAgain) {
  EnterSaver();
  view.allow = false;
  EXPECT_FALSE(policy.CloseRequest());
  EXPECT_EQ(policy.KeyPressed("a"), KeyOutcome::Nothing);
  EXPECT_EQ(view.Take(), (Log{"ask", "ask"}));  // the cursor stays hidden, the poll goes on

  view.cursor = CursorPoint{301, 200};
  policy.CursorPollTick();
  EXPECT_EQ(view.Take(), Log{"ask"});
  // The refused movement's position was recorded: standing still asks nothing.
  policy.CursorPollTick();
  EXPECT_EQ(view.Take(), Log{});

  view.allow = true;
  view.cursor = CursorPoint{301, 201};
  policy.CursorPollTick();
  EXPECT_EQ(view.Take(), kClosed);
}

// While the prompt is open its event loop goes on: the poll keeps sampling and
// keys keep coming, but nothing asks a second time over the first prompt.
TEST_F(SaverPolicyTest, InputWhileThePromptIsOpenAsksNothing) {
  EnterSaver();
  view.allow = false;
  bool nestedResult = true;
  view.whilePromptOpen = [&] {
    view.cursor = CursorPoint{500, 500};
    policy.CursorPollTick();
    policy.PointerMoved({1, 1});
    policy.PointerMoved({2, 2});
    EXPECT_EQ(policy.KeyPressed("q"), KeyOutcome::Nothing);
    nestedResult = policy.CloseRequest();
  };
  EXPECT_FALSE(policy.CloseRequest());
  EXPECT_FALSE(nestedResult);
  EXPECT_EQ(view.Take(), Log{"ask"});

  // The sample taken during the prompt stands: no movement since.
  view.whilePromptOpen = nullptr;
  policy.CursorPollTick();
  EXPECT_EQ(view.Take(), Log{});
}

TEST_F(SaverPolicyTest, AfterTheSaverClosedRequestsHaveNothingToAsk) {
  EnterSaver();
  EXPECT_TRUE(policy.CloseRequest());
  EXPECT_EQ(view.Take(), kClosed);
  const int reads = view.cursorReads;

  EXPECT_TRUE(policy.CloseRequest());
  EXPECT_EQ(policy.KeyPressed("a"), KeyOutcome::Nothing);
  policy.PointerMoved({0, 0});
  policy.PointerMoved({9, 9});
  view.cursor = CursorPoint{9, 9};
  policy.CursorPollTick();  // a tick already queued when the poll stopped
  policy.SaverClosing();
  EXPECT_EQ(view.Take(), Log{});
  EXPECT_EQ(view.cursorReads, reads);
}

// The prompt's event loop saw the saver closed (the system closed its windows):
// the request that asked closes nothing twice, given password or not.
TEST(SaverPolicy, SaverClosedWhileThePromptIsOpen) {
  for (const bool allow : {true, false}) {
    FakeSaverView view;
    SaverPolicy policy(view);
    policy.EnterSaverMode();
    view.Take();
    view.allow = allow;
    view.whilePromptOpen = [&] { policy.SaverClosing(); };
    EXPECT_TRUE(policy.CloseRequest()) << "password given: " << allow;
    EXPECT_EQ(view.Take(), (Log{"ask", "stop poll", "show cursor"})) << "password given: " << allow;
  }
}

// Where another program guards the session, input ends the saver at once.
TEST(SaverPolicy, WithoutAPasswordRuleInputClosesWithoutAsking) {
  FakeSaverView view;
  view.allow = false;
  SaverPolicy policy(view, PasswordRule::Never);
  policy.EnterSaverMode();
  view.Take();
  EXPECT_EQ(policy.KeyPressed("a"), KeyOutcome::Nothing);
  EXPECT_EQ(view.Take(), (Log{"stop poll", "show cursor", "close"}));
}

TEST_F(SaverPolicyTest, SaverClosedByOthersStopsThePollAndShowsTheCursor) {
  EnterSaver();
  policy.SaverClosing();
  EXPECT_EQ(view.Take(), (Log{"stop poll", "show cursor"}));
  EXPECT_EQ(policy.KeyPressed("a"), KeyOutcome::Nothing);
  EXPECT_EQ(view.Take(), Log{});
}

struct OrderCase {
  const char* name;
  std::vector<Monitor> listed;
  std::vector<ScreenArea> windows;
};

class MonitorOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MonitorOrderTest, PrimaryFirstThenTheSystemsOrder) {
  EXPECT_EQ(SaverMonitorOrder(GetParam().listed), GetParam().windows);
}

const ScreenArea kLeft{-1280, 0, 1280, 1024}, kMiddle{0, 0, 1920, 1080}, kRight{1920, 0, 1024, 768};

INSTANTIATE_TEST_SUITE_P(
    Monitors, MonitorOrderTest,
    ::testing::Values(OrderCase{"none", {}, {}}, OrderCase{"one", {{kMiddle, true}}, {kMiddle}},
                      OrderCase{"primary_listed_first", {{kMiddle, true}, {kLeft, false}}, {kMiddle, kLeft}},
                      OrderCase{"primary_listed_last",
                                {{kRight, false}, {kLeft, false}, {kMiddle, true}},
                                {kMiddle, kRight, kLeft}},
                      OrderCase{"no_primary_listed", {{kRight, false}, {kLeft, false}}, {kRight, kLeft}}),
    NameOf<OrderCase>);

}  // namespace
}  // namespace velmora
