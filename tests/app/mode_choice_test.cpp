// The screen-saver host's command line as Windows writes it, and the mode it picks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mode_choice.h"

namespace velmora {
namespace {

TEST(ModeChoiceTest, PicksTheModeAndTheWindow) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    RunMode mode;
    std::int64_t window;
  };
  const Case cases[] = {
      {"no argument", {}, RunMode::Configuration, 0},
      {"/c", {"/c"}, RunMode::Configuration, 0},
      {"/C", {"/C"}, RunMode::Configuration, 0},
      {"-c", {"-c"}, RunMode::Configuration, 0},
      {"/c:1234 names no window", {"/c:1234"}, RunMode::Configuration, 0},
      {"/c with a second argument", {"/c", "1234"}, RunMode::Configuration, 0},
      {"/s", {"/s"}, RunMode::Saver, 0},
      {"/S", {"/S"}, RunMode::Saver, 0},
      {"-s", {"-s"}, RunMode::Saver, 0},
      {"/x", {"/x"}, RunMode::Saver, 0},
      {"one character", {"s"}, RunMode::Saver, 0},
      {"one character c is no /c", {"c"}, RunMode::Saver, 0},
      {"empty argument", {""}, RunMode::Saver, 0},
      {"/p alone", {"/p"}, RunMode::Saver, 0},
      {"/p:1234 is one argument", {"/p:1234"}, RunMode::Saver, 0},
      {"/a alone", {"/a"}, RunMode::Saver, 0},
      {"/p 1234", {"/p", "1234"}, RunMode::Preview, 1234},
      {"/P 1234", {"/P", "1234"}, RunMode::Preview, 1234},
      {"-p with a third argument", {"-p", "77", "x"}, RunMode::Preview, 77},
      {"/a 1234", {"/a", "1234"}, RunMode::PasswordChange, 1234},
      {"/A 99", {"/A", "99"}, RunMode::PasswordChange, 99},
      {"handle that is no number", {"/p", "abc"}, RunMode::Preview, 0},
      {"handle with trailing text", {"/p", "12ab"}, RunMode::Preview, 0},
      {"empty handle", {"/a", ""}, RunMode::PasswordChange, 0},
      {"negative handle", {"/p", "-5"}, RunMode::Preview, -5},
      {"/s with a second argument", {"/s", "1234"}, RunMode::Saver, 0},
      {"/x with a second argument", {"/x", "1234"}, RunMode::Saver, 0},
      {"only the second character counts", {"/spc", "5"}, RunMode::Saver, 0},
      {"/pa counts as p", {"/pa", "5"}, RunMode::Preview, 5},
  };
  for (const Case& c : cases) {
    const ModeChoice choice = ChooseMode(c.args);
    EXPECT_EQ(choice.mode, c.mode) << c.name;
    EXPECT_EQ(choice.window, c.window) << c.name;
  }
}

}  // namespace
}  // namespace velmora
