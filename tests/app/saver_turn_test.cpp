// One saver at a time in a user's session: only saver mode takes the turn, and
// while one process holds it a saver in another process ends at once.

#include "saver_turn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "style_files.h"
#include "test_pictures.h"

namespace velmora {
namespace {

using test::ScopedEnv;
using test::TempDir;

// The lock beside a styles file of the test's own, apart from any real saver.
class SaverTurnTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScopedEnv config{"VELMORA_CONFIG_DIR", dir.path().string()};
};

CommandLine Line(RunMode mode) {
  CommandLine line;
  line.mode = mode;
  return line;
}

TEST_F(SaverTurnTest, OnlyTheSaverTakesATurn) {
  struct Case {
    RunMode run;
    bool takes;
  };
  const Case cases[] = {
      {RunMode::Saver, true},           {RunMode::Preview, false}, {RunMode::Configuration, false},
      {RunMode::PasswordChange, false}, {RunMode::Host, false},    {RunMode::Layer, false},
  };
  for (const Case& c : cases) {
    const SaverTurn turn = TakeSaverTurn(Line(c.run));
    EXPECT_EQ(turn.lock.has_value(), c.takes) << static_cast<int>(c.run);
    EXPECT_FALSE(turn.anotherRuns);
  }
  // Each of these ran beside a saver that holds the turn.
  const SaverTurn running = TakeSaverTurn(Line(RunMode::Saver));
  ASSERT_TRUE(running.lock);
  for (const Case& c : cases) {
    if (!c.takes) {
      EXPECT_FALSE(TakeSaverTurn(Line(c.run)).anotherRuns);
    }
  }
}

TEST_F(SaverTurnTest, WhileOneSaverRunsAnotherEndsAtOnce) {
  SaverTurn first = TakeSaverTurn(Line(RunMode::Saver));
  ASSERT_TRUE(first.lock);
  EXPECT_EXIT(
      {
        const SaverTurn second = TakeSaverTurn(Line(RunMode::Saver));
        std::fprintf(stderr, "%s\n", second.message.c_str());
        std::_Exit(second.anotherRuns && !second.lock ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "already runs");

  first.lock.reset();
  EXPECT_EXIT(
      {
        const SaverTurn next = TakeSaverTurn(Line(RunMode::Saver));
        std::_Exit(next.lock && !next.anotherRuns ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmora
