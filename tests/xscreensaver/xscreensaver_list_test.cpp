#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xscreensaver_list.h"

namespace velmora {
namespace {

using Hacks = std::vector<ScreenHack>;

ScreenHack On(std::string command, std::string visual = "") { return {true, std::move(visual), "", std::move(command)}; }
ScreenHack Off(std::string command, std::string visual = "") { return {false, std::move(visual), "", std::move(command)}; }

// The start of Debian's system defaults, as XScreenSaver 6.06 installs them.
constexpr std::string_view kDebianDefaults =
    "! For displaying error messages about crashed screen savers.\n"
    "*errorFont:  sans-serif bold 18\n"
    "\n"
    "! If you want to disable a screensaver, DO NOT remove it from this list:\n"
    "! instead, mark it as inactive by placing a \"-\" at the beginning of the line.\n"
    "*programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsproingies --root\t\t\t    \\n\\\n"
    "\t\t\t\tqix --root\t\t\t\t    \\n\\\n"
    "\n"
    "!=====\n"
    "*pointerPollTime:\t0:00:05\n";

const Hacks kDebianList = {On("maze --root"), On("superquadrics --root", "GL"), Off("noseguy --root"),
                           Off("sproingies --root", "GL"), On("qix --root")};

// A ~/.xscreensaver as xscreensaver-settings writes it, with its user's own choice.
constexpr std::string_view kUserFile =
    "# XScreenSaver Preferences File\n"
    "# Written by xscreensaver-settings 6.06 for jo on Thu Dec 17 05:37:51 2026.\n"
    "\n"
    "timeout:\t0:10:00\n"
    "mode:\t\tone\n"
    "selected:\t1\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\t\"Hidden name\" noseguy --root --delay 5000\t    \\n\\\n"
    "\t\t\t\tqix --root\n"
    "\n"
    "pointerHysteresis:\t10\n";

const Hacks kUserList = {On("maze --root"), On("superquadrics --root", "GL"),
                         {false, "", "Hidden name", "noseguy --root --delay 5000"}, On("qix --root")};

Hacks Listed(const std::optional<std::string>& list) { return list ? ParseScreenHacks(*list) : Hacks{}; }

Hacks With(Hacks hacks, const ScreenHack& last) {
  hacks.push_back(last);
  return hacks;
}

TEST(XScreenSaverListTest, EntriesAreReadAsXScreenSaverReadsThem) {
  struct Case {
    const char* name;
    std::string_view list;
    Hacks hacks;
  };
  const Case cases[] = {
      {"plain", "maze --root", {On("maze --root")}},
      {"visual", "  GL:  bubble3d --root  ", {On("bubble3d --root", "GL")}},
      {"off", "-\tnoseguy --root", {Off("noseguy --root")}},
      {"off with visual and name", "- GL: \"Nice\" gears -root", {{false, "GL", "Nice", "gears -root"}}},
      {"blank entries do not count", "\n  \n a\n\t\n b \n", {On("a"), On("b")}},
      {"a colon past the first word is the command's", "xcmd --at 1:2", {On("xcmd --at 1:2")}},
      {"a quote ends the visual word", "\"N\" x", {{true, "", "N", "x"}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseScreenHacks(c.list), c.hacks) << c.name;
}

TEST(XScreenSaverListTest, TheProgramIsTheFirstWordWithoutItsFolder) {
  EXPECT_EQ(HackProgram("velmora --root"), "velmora");
  EXPECT_EQ(HackProgram("  /usr/libexec/xscreensaver/velmora\t--root"), "velmora");
  EXPECT_EQ(HackProgram("velmora-extra --root"), "velmora-extra");
  EXPECT_EQ(HackProgram(""), "");
}

TEST(XScreenSaverListTest, TheListOfTheSystemDefaults) {
  EXPECT_EQ(Listed(ResourceFilePrograms(kDebianDefaults)), kDebianList);
  EXPECT_EQ(Listed(ResourceFilePrograms("XScreenSaver.programs: a\\n\\\n b\n")), (Hacks{On("a"), On("b")}));
  EXPECT_EQ(Listed(ResourceFilePrograms("*programs: a\n*programs: b\n")), (Hacks{On("b")})) << "the last one holds";
  for (const std::string_view none : {"*programsX: a\n", "*programs.x: a\n", "! *programs: a\n", "", "*timeout: 1\n"})
    EXPECT_FALSE(ResourceFilePrograms(none)) << none;
}

TEST(XScreenSaverListTest, TheListOfTheUsersFile) {
  EXPECT_EQ(Listed(InitFilePrograms(kUserFile)), kUserList);
  EXPECT_EQ(Listed(InitFilePrograms("Programs:  a \\n b")), (Hacks{On("a"), On("b")})) << "any letter case";
  // A comment that ends in a backslash goes on in the next line.
  EXPECT_FALSE(InitFilePrograms("# old list: \\\nprograms: a\n"));
  EXPECT_FALSE(InitFilePrograms("; programs: a\n"));
}

// The file after the edit with the inserted text taken out again is the file
// before it: nothing else was touched.
void ExpectOnlyInserted(std::string_view before, std::string_view after) {
  ASSERT_GT(after.size(), before.size());
  std::size_t at = 0;
  while (at < before.size() && before[at] == after[at]) ++at;
  const std::size_t inserted = after.size() - before.size();
  EXPECT_EQ(after.substr(at + inserted), before.substr(at)) << after;
}

TEST(XScreenSaverListTest, VelmoraGoesAtTheEndOfTheUsersListAndNothingElseChanges) {
  struct Case {
    const char* name;
    std::string_view file;
    Hacks before;
  };
  const Case cases[] = {
      {"as xscreensaver-settings writes it", kUserFile, kUserList},
      {"on one line without a final line break", "programs: a --root", {On("a --root")}},
      {"ending in an escaped line break", "programs: a \\n\\\n b \\n\nlock: False\n", {On("a"), On("b")}},
      {"a continued last line at the end of the file", "programs: a \\n\\\n b \\\n", {On("a"), On("b")}},
      {"the last of two settings holds", "programs: x\nprograms: a \\n\\\n b\n", {On("a"), On("b")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InitFileEdit edit = AddVelmoraToInitFile(c.file, ResourceFilePrograms(kDebianDefaults));
    ASSERT_EQ(edit.error, "");
    EXPECT_EQ(edit.change, ListChange::Added);
    EXPECT_EQ(Listed(InitFilePrograms(edit.file)), With(c.before, VelmoraHack()));
    EXPECT_EQ(edit.entry, static_cast<int>(c.before.size()) + 1);
    ExpectOnlyInserted(c.file, edit.file);
  }
}

TEST(XScreenSaverListTest, AddingTwiceChangesNothing) {
  const InitFileEdit first = AddVelmoraToInitFile(kUserFile, std::nullopt);
  const InitFileEdit second = AddVelmoraToInitFile(first.file, std::nullopt);
  EXPECT_EQ(second.change, ListChange::AlreadyOn);
  EXPECT_EQ(second.file, first.file);
  EXPECT_EQ(second.entry, first.entry);
}

TEST(XScreenSaverListTest, VelmoraAlreadyThere) {
  struct Case {
    const char* name;
    std::string_view file;
    ListChange change;
    int entry;
    Hacks after;
  };
  const Case cases[] = {
      {"on", "programs: a \\n\\\n GL: velmora --root --fps \\n\\\n b\n", ListChange::AlreadyOn, 2,
       {On("a"), On("velmora --root --fps", "GL"), On("b")}},
      {"on, from its folder", "programs: /opt/v/velmora --root\n", ListChange::AlreadyOn, 1,
       {On("/opt/v/velmora --root")}},
      {"off", "programs: a \\n\\\n - GL: velmora --root \\n\\\n b\n", ListChange::SwitchedOn, 2,
       {On("a"), On("velmora --root", "GL"), On("b")}},
      {"off, its dash escaped", "programs: a \\n\\\n \\-velmora --root\n", ListChange::SwitchedOn, 2,
       {On("a"), On("velmora --root")}},
      {"off, its dash ending a line", "programs: a \\n-\\\n velmora --root\n", ListChange::SwitchedOn, 2,
       {On("a"), On("velmora --root")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InitFileEdit edit = AddVelmoraToInitFile(c.file, ResourceFilePrograms(kDebianDefaults));
    ASSERT_EQ(edit.error, "");
    EXPECT_EQ(edit.change, c.change);
    EXPECT_EQ(edit.entry, c.entry);
    EXPECT_EQ(Listed(InitFilePrograms(edit.file)), c.after);
    // Switching on blanks the dash: every other byte stays where it was.
    EXPECT_EQ(edit.file.size(), c.file.size());
    if (c.change == ListChange::AlreadyOn) {
      EXPECT_EQ(edit.file, c.file);
    }
  }
}

TEST(XScreenSaverListTest, WithoutAListOfTheUsersTheDefaultsAreWrittenWithVelmora) {
  const std::optional<std::string> defaults = ResourceFilePrograms(kDebianDefaults);
  struct Case {
    const char* name;
    std::optional<std::string_view> file;
    std::string_view kept;  // what of the old file is still there, first
  };
  const Case cases[] = {
      {"no file", std::nullopt, "# XScreenSaver Preferences File\n"},
      {"no programs setting", "lock: True\nmode: one\nselected: 3", "lock: True\nmode: one\nselected: 3\n"},
      {"an empty one", "lock: True\nprograms:\t\t\\\n\nmode: one\n", "lock: True\n"},
      {"one of blank entries only", "programs: \\n\\\n \\n\\\n\nmode: one\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InitFileEdit edit = AddVelmoraToInitFile(c.file, defaults);
    ASSERT_EQ(edit.error, "");
    EXPECT_EQ(edit.change, ListChange::ListFromDefaults);
    EXPECT_EQ(Listed(InitFilePrograms(edit.file)), With(kDebianList, VelmoraHack()));
    EXPECT_EQ(edit.entry, static_cast<int>(kDebianList.size()) + 1);
    EXPECT_TRUE(edit.file.starts_with(c.kept)) << edit.file;
    if (c.file && c.file->find("mode: one") != std::string_view::npos) {
      EXPECT_NE(edit.file.find("mode: one\n"), std::string::npos) << edit.file;
    }
  }
}

TEST(XScreenSaverListTest, VelmoraInTheDefaults) {
  const std::string on = "a\nGL: velmora --root\nb";
  const InitFileEdit kept = AddVelmoraToInitFile(std::nullopt, on);
  EXPECT_EQ(kept.change, ListChange::AlreadyOn);
  EXPECT_EQ(kept.entry, 2);

  const InitFileEdit switched = AddVelmoraToInitFile("lock: True\n", std::string("a\n-GL: velmora --root\nb"));
  EXPECT_EQ(switched.change, ListChange::ListFromDefaults);
  EXPECT_EQ(switched.entry, 2);
  EXPECT_EQ(Listed(InitFilePrograms(switched.file)), (Hacks{On("a"), On("velmora --root", "GL"), On("b")}));
}

TEST(XScreenSaverListTest, NoListAnywhereIsAnError) {
  for (const std::optional<std::string_view> file : {std::optional<std::string_view>(), std::optional<std::string_view>("lock: True\n")}) {
    const InitFileEdit edit = AddVelmoraToInitFile(file, std::nullopt);
    EXPECT_NE(edit.error, "");
  }
}

// The same text with Windows line endings.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// A file saved with "\r\n" reads as the one with "\n", and the edit of it is
// the edit of that one, written with "\r\n" throughout.
TEST(XScreenSaverListTest, WindowsLineEndingsAreReadAsLineBreaksAndKept) {
  const std::optional<std::string> defaults = ResourceFilePrograms(kDebianDefaults);
  EXPECT_EQ(ResourceFilePrograms(WithCrLf(kDebianDefaults)), defaults);
  struct Case {
    const char* name;
    std::string_view file;
    ListChange change;
  };
  const Case cases[] = {
      {"as xscreensaver-settings writes it", kUserFile, ListChange::Added},
      {"without a final line break", "programs: a --root \\n\\\n b --root", ListChange::Added},
      {"Velmora switched off", "programs: a \\n\\\n -GL: velmora --root\nlock: True\n", ListChange::SwitchedOn},
      {"Velmora on", "programs: velmora --root \\n\\\n a\n", ListChange::AlreadyOn},
      {"no programs setting", "lock: True\nmode: one\nselected: 3", ListChange::ListFromDefaults},
      {"an empty one", "lock: True\nprograms:\t\t\\\n\nmode: one\n", ListChange::ListFromDefaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string crlf = WithCrLf(c.file);
    EXPECT_EQ(InitFilePrograms(crlf), InitFilePrograms(c.file));
    const InitFileEdit lf = AddVelmoraToInitFile(c.file, defaults);
    const InitFileEdit edit = AddVelmoraToInitFile(crlf, defaults);
    ASSERT_EQ(edit.error, "");
    EXPECT_EQ(edit.change, c.change);
    EXPECT_EQ(edit.change, lf.change);
    EXPECT_EQ(edit.entry, lf.entry);
    EXPECT_EQ(edit.file, WithCrLf(lf.file));
  }
  // The user's own entries, Velmora after them: not the host's defaults.
  const InitFileEdit edit = AddVelmoraToInitFile(WithCrLf(kUserFile), defaults);
  EXPECT_EQ(Listed(InitFilePrograms(edit.file)), With(kUserList, VelmoraHack()));
}

TEST(XScreenSaverListTest, CommandsKeepTheirBackslashes) {
  const std::string defaults = "\"Odd\" sh -c 'echo a\\\\b'";
  ASSERT_EQ(ParseScreenHacks(defaults), (Hacks{{true, "", "Odd", "sh -c 'echo a\\\\b'"}}));
  const InitFileEdit edit = AddVelmoraToInitFile(std::nullopt, defaults);
  EXPECT_EQ(Listed(InitFilePrograms(edit.file)), (Hacks{{true, "", "Odd", "sh -c 'echo a\\\\b'"}, VelmoraHack()}));
}

}  // namespace
}  // namespace velmora
