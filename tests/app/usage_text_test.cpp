// --help and --version of every program.

#include <gtest/gtest.h>

#include "command_line_cases.h"

namespace velmora::test {
namespace {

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

}  // namespace
}  // namespace velmora::test
