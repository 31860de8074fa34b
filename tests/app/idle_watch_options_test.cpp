// The idle watcher's command line: what it takes and every input it refuses.

#include "idle_watch_options.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using std::chrono::seconds;

TEST(IdleWatchOptionsTest, OtherCommandLinesAreNotOurs) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{}, {"/s"}, {"--layer"}, {"--idlex"}}) {
    const IdleWatchOptions options = ParseIdleWatchOptions(args);
    EXPECT_EQ(options.command, IdleWatchCommand::None);
    EXPECT_TRUE(options.error.empty()) << options.error;
  }
}

TEST(IdleWatchOptionsTest, TakesTheCommands) {
  struct Case {
    std::vector<std::string> args;
    IdleWatchCommand command;
    seconds idle;
    std::optional<seconds> lockAfter;
  };
  const Case cases[] = {
      {{"--idle", "300"}, IdleWatchCommand::Watch, seconds(300), std::nullopt},
      {{"--idle", "1"}, IdleWatchCommand::Watch, seconds(1), std::nullopt},
      {{"--idle", "86400"}, IdleWatchCommand::Watch, seconds(86400), std::nullopt},
      {{"--idle", "60", "--lock-after", "120"}, IdleWatchCommand::Watch, seconds(60), seconds(120)},
      {{"--lock-after", "120", "--idle", "60"}, IdleWatchCommand::Watch, seconds(60), seconds(120)},
      {{"--add-to-autostart"}, IdleWatchCommand::AddToAutostart, seconds(600), std::nullopt},
      {{"--add-to-autostart", "90"}, IdleWatchCommand::AddToAutostart, seconds(90), std::nullopt},
      {{"--add-to-autostart", "--lock-after", "30"}, IdleWatchCommand::AddToAutostart, seconds(600), seconds(30)},
      {{"--remove-from-autostart"}, IdleWatchCommand::RemoveFromAutostart, seconds(600), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const IdleWatchOptions options = ParseIdleWatchOptions(c.args);
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(options.command, c.command);
    EXPECT_EQ(options.idle, c.idle);
    EXPECT_EQ(options.lockAfter, c.lockAfter);
  }
}

TEST(IdleWatchOptionsTest, RefusesBadInputWithAClearLine) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const char* const range = " takes a whole number of seconds from 1 to 86400 (a day), not ";
  const Case cases[] = {
      {{"--idle", "0"}, "velmora: --idle{range}\"0\""},
      {{"--idle", "-5"}, "velmora: --idle{range}\"-5\""},
      {{"--idle", "ten"}, "velmora: --idle{range}\"ten\""},
      {{"--idle", "10s"}, "velmora: --idle{range}\"10s\""},
      {{"--idle", "+10"}, "velmora: --idle{range}\"+10\""},
      {{"--idle", ""}, "velmora: --idle{range}\"\""},
      {{"--idle", "86401"}, "velmora: --idle{range}\"86401\""},
      {{"--idle", "99999999999999999999"}, "velmora: --idle{range}\"99999999999999999999\""},
      {{"--idle", "60", "--lock-after", "0"}, "velmora: --lock-after{range}\"0\""},
      {{"--add-to-autostart", "0"}, "velmora: --add-to-autostart{range}\"0\""},
      {{"--add-to-autostart", "-1"}, "velmora: --add-to-autostart{range}\"-1\""},
      {{"--idle"}, "velmora: --idle needs a number of seconds"},
      {{"--idle", "60", "--lock-after"}, "velmora: --lock-after needs a number of seconds"},
      {{"--idle", "60", "--idle", "70"}, "velmora: --idle is given twice"},
      {{"--idle", "60", "/s"}, "velmora: \"/s\" does not go with --idle, --lock-after, --add-to-autostart or --remove-from-autostart"},
      {{"--lock-after", "60"}, "velmora: --lock-after goes with --idle or --add-to-autostart"},
      {{"--remove-from-autostart", "--lock-after", "5"}, "velmora: --lock-after does not go with --remove-from-autostart"},
      {{"--idle", "60", "--add-to-autostart"},
       "velmora: --add-to-autostart goes with no other of --idle, --add-to-autostart, --remove-from-autostart"},
      {{"--add-to-autostart", "--remove-from-autostart"},
       "velmora: --remove-from-autostart goes with no other of --idle, --add-to-autostart, --remove-from-autostart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::string expected = c.error;
    if (const auto at = expected.find("{range}"); at != std::string::npos) expected.replace(at, 7, range);
    EXPECT_EQ(ParseIdleWatchOptions(c.args).error, expected);
  }
}

TEST(IdleWatchOptionsTest, TheWatchersArgumentsParseBackToTheSameOptions) {
  IdleWatchOptions options;
  options.command = IdleWatchCommand::AddToAutostart;
  options.idle = seconds(90);
  EXPECT_EQ(IdleWatchArguments(options), (std::vector<std::string>{"--idle", "90"}));
  options.lockAfter = seconds(30);
  const std::vector<std::string> args = IdleWatchArguments(options);
  EXPECT_EQ(args, (std::vector<std::string>{"--idle", "90", "--lock-after", "30"}));
  const IdleWatchOptions back = ParseIdleWatchOptions(args);
  EXPECT_EQ(back.command, IdleWatchCommand::Watch);
  EXPECT_EQ(back.idle, seconds(90));
  EXPECT_EQ(back.lockAfter, seconds(30));
}

}  // namespace
}  // namespace velmora
