#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "add_to_xscreensaver.h"
#include "xscreensaver_list.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaults =
    "*timeout: 0:10:00\n"
    "*programs:\t\\\n"
    "\tmaze --root\t\\n\\\n"
    "  GL: \tsuperquadrics --root\t\\n\\\n"
    "-\tnoseguy --root\n";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A home folder and a folder of system defaults of the test's own.
class AddToXScreenSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-xss-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "etc");
    files.initFile = dir / "home/.xscreensaver";
    files.hostDefaults = {dir / "etc/missing", dir / "etc/XScreenSaver"};
    Write(dir / "etc/XScreenSaver", kDefaults);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<ScreenHack> UsersList() { return ParseScreenHacks(InitFilePrograms(Read(files.initFile)).value_or("")); }
  std::vector<fs::path> HomeFiles() {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir / "home")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  XScreenSaverFiles files;
};

TEST_F(AddToXScreenSaverTest, AFirstFileComesFromTheDefaultsAndASecondRunChangesNothing) {
  const AddToXScreenSaverReport first = AddToXScreenSaver(files);
  EXPECT_EQ(first.exitStatus, 0) << first.text;
  EXPECT_NE(first.text.find("xscreensaver-command -select 4"), std::string::npos) << first.text;
  EXPECT_NE(first.text.find((dir / "etc/XScreenSaver").string()), std::string::npos) << first.text;
  const std::vector<ScreenHack> expected = {{true, "", "", "maze --root"},
                                            {true, "GL", "", "superquadrics --root"},
                                            {false, "", "", "noseguy --root"},
                                            VelmoraHack()};
  EXPECT_EQ(UsersList(), expected);
  EXPECT_EQ(HomeFiles(), std::vector<fs::path>{".xscreensaver"}) << "no backup of a file that was not there";

  const std::string written = Read(files.initFile);
  const AddToXScreenSaverReport second = AddToXScreenSaver(files);
  EXPECT_EQ(second.exitStatus, 0);
  EXPECT_NE(second.text.find("already"), std::string::npos) << second.text;
  EXPECT_EQ(Read(files.initFile), written);
  EXPECT_EQ(HomeFiles(), std::vector<fs::path>{".xscreensaver"});
}

// XScreenSaver runs a mode picked at random unless told otherwise: every
// report tells how to choose Velmora alone, by Velmora's own number.
TEST_F(AddToXScreenSaverTest, TheReportTellsHowToRunVelmoraAlone) {
  struct Case {
    std::string_view file;  // the user's file before, none when empty
    int entry;
  };
  const Case cases[] = {
      {"", 4},
      {"programs: a --root \\n\\\n b --root\n", 3},
      {"programs: a --root \\n\\\n velmora --root \\n\\\n c --root\n", 2},
      {"programs: a --root \\n\\\n -velmora --root\n", 2},
  };
  for (const Case& c : cases) {
    fs::remove(files.initFile);
    if (!c.file.empty()) Write(files.initFile, c.file);
    const AddToXScreenSaverReport report = AddToXScreenSaver(files);
    ASSERT_EQ(report.exitStatus, 0) << report.text;
    for (const std::string& said :
         {std::string("\"Only One Screen Saver\""), "mode: one and selected: " + std::to_string(c.entry - 1) + ")",
          "xscreensaver-command -select " + std::to_string(c.entry) + "\n"})
      EXPECT_NE(report.text.find(said), std::string::npos) << c.file << "\n" << report.text;
  }
}

TEST_F(AddToXScreenSaverTest, TheOldFileIsKeptWithItsPermissions) {
  const std::string old = "mode: one\nselected: 1\nprograms: a --root \\n\\\n b --root\n";
  Write(files.initFile, old);
  fs::permissions(files.initFile, fs::perms::owner_read | fs::perms::owner_write);

  const AddToXScreenSaverReport report = AddToXScreenSaver(files);
  EXPECT_EQ(report.exitStatus, 0) << report.text;
  EXPECT_NE(report.text.find(BackupOf(files.initFile).string()), std::string::npos) << report.text;
  EXPECT_NE(report.text.find("entry 3"), std::string::npos) << report.text;
  EXPECT_EQ(Read(BackupOf(files.initFile)), old);
  EXPECT_EQ(UsersList().back(), VelmoraHack());
  for (const fs::path& path : {files.initFile, BackupOf(files.initFile)})
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write) << path;
  EXPECT_EQ(HomeFiles(), (std::vector<fs::path>{".xscreensaver", ".xscreensaver.before-velmora"}))
      << "no temporary file left";
}

TEST_F(AddToXScreenSaverTest, ALinkedFileIsChangedWhereItLives) {
  fs::create_directories(dir / "dotfiles");
  Write(dir / "dotfiles/xscreensaver", "programs: a --root\n");
  fs::create_symlink(dir / "dotfiles/xscreensaver", files.initFile);

  EXPECT_EQ(AddToXScreenSaver(files).exitStatus, 0);
  EXPECT_TRUE(fs::is_symlink(files.initFile));
  EXPECT_EQ(ParseScreenHacks(InitFilePrograms(Read(dir / "dotfiles/xscreensaver")).value_or("")).size(), 2u);
}

TEST_F(AddToXScreenSaverTest, AFileWithWindowsLineEndingsKeepsItsListAndItsLineEndings) {
  const std::string old = "mode: one\r\nprograms: a --root \\n\\\r\n b --root\r\nlock: False\r\n";
  Write(files.initFile, old);

  const AddToXScreenSaverReport report = AddToXScreenSaver(files);
  EXPECT_EQ(report.exitStatus, 0) << report.text;
  EXPECT_NE(report.text.find("as entry 3"), std::string::npos) << report.text;
  EXPECT_EQ(UsersList(), (std::vector<ScreenHack>{{true, "", "", "a --root"}, {true, "", "", "b --root"},
                                                  VelmoraHack()}));
  const std::string written = Read(files.initFile);
  for (std::size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
    EXPECT_EQ(written[at - 1], '\r') << "a line break without its carriage return at " << at << " of\n" << written;
  EXPECT_EQ(Read(BackupOf(files.initFile)), old);
}

// A link where the backup goes is replaced by the backup; the file it names,
// which may be anywhere, is neither written nor made.
TEST_F(AddToXScreenSaverTest, TheBackupNeverGoesThroughALink) {
  const std::string old = "programs: a --root\n";
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "a link to a file" : "a link to no file");
    TearDown();
    SetUp();
    Write(files.initFile, old);
    fs::permissions(files.initFile, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(dir / "elsewhere");
    const fs::path named = dir / "elsewhere/precious";
    if (targetExists) Write(named, "precious");
    fs::create_symlink(named, BackupOf(files.initFile));

    const AddToXScreenSaverReport report = AddToXScreenSaver(files);
    EXPECT_EQ(report.exitStatus, 0) << report.text;
    EXPECT_FALSE(fs::is_symlink(BackupOf(files.initFile)));
    EXPECT_EQ(Read(BackupOf(files.initFile)), old);
    EXPECT_EQ(fs::status(BackupOf(files.initFile)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    if (targetExists) {
      EXPECT_EQ(Read(named), "precious");
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(named)));
    }
    EXPECT_EQ(UsersList().back(), VelmoraHack());
  }
}

// A backup from an earlier run stays as it was when this run writes nothing.
TEST_F(AddToXScreenSaverTest, AFailedRunLeavesAnOlderBackupAlone) {
  const std::string old = "programs: a --root\n";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string_view message;
  };
  const Case cases[] = {
      // The file is a link to one whose name leaves no room for the name of a
      // new file beside it.
      {"the new file cannot be made",
       [&] {
         const fs::path longName = dir / "dotfiles" / std::string(250, 'x');
         fs::create_directories(longName.parent_path());
         Write(longName, old);
         fs::create_symlink(longName, files.initFile);
       },
       "File name too long"},
      {"the backup cannot be written",
       [&] {
         Write(files.initFile, old);
         fs::create_directories(BackupOf(files.initFile) / "in the way");
       },
       ".xscreensaver.before-velmora: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const bool backupIsFolder = std::string_view(c.name) == "the backup cannot be written";
    if (!backupIsFolder) Write(BackupOf(files.initFile), "older");
    c.arrange();

    const AddToXScreenSaverReport report = AddToXScreenSaver(files);
    EXPECT_EQ(report.exitStatus, 1) << report.text;
    EXPECT_NE(report.text.find(c.message), std::string::npos) << report.text;
    EXPECT_NE(report.text.find(files.initFile.string() + " is unchanged"), std::string::npos) << report.text;
    EXPECT_EQ(Read(files.initFile), old);
    for (const fs::path& name : HomeFiles()) EXPECT_EQ(name.string().find(".new-"), std::string::npos) << name;
    if (backupIsFolder) {
      EXPECT_TRUE(fs::is_directory(BackupOf(files.initFile) / "in the way"));
    } else {
      EXPECT_EQ(Read(BackupOf(files.initFile)), "older");
    }
  }
}

TEST_F(AddToXScreenSaverTest, WhatCannotBeDoneIsSaidAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string_view message;
  };
  const Case cases[] = {
      {"no list anywhere", [&] { fs::remove(dir / "etc/XScreenSaver"); }, "is XScreenSaver installed?"},
      {"defaults without a list", [&] { Write(dir / "etc/XScreenSaver", "*timeout: 1\n"); }, "give none"},
      {"the file is a folder", [&] { fs::create_directory(files.initFile); }, "is a folder"},
      {"no home", [&] { files.initFile.clear(); }, "HOME is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange();
    const auto before = HomeFiles();
    const AddToXScreenSaverReport report = AddToXScreenSaver(files);
    EXPECT_EQ(report.exitStatus, 1);
    EXPECT_NE(report.text.find(c.message), std::string::npos) << report.text;
    EXPECT_EQ(HomeFiles(), before);
  }
}

TEST(UsersXScreenSaverFilesTest, TheFileIsInHomeAndTheDefaultsWhereSystemsKeepThem) {
  const char* old = std::getenv("HOME");
  const std::string kept = old ? old : "";
  ::setenv("HOME", "/home/jo", 1);
  const XScreenSaverFiles files = UsersXScreenSaverFiles();
  ::unsetenv("HOME");
  const XScreenSaverFiles none = UsersXScreenSaverFiles();
  if (old) ::setenv("HOME", kept.c_str(), 1);

  EXPECT_EQ(files.initFile, fs::path("/home/jo/.xscreensaver"));
  EXPECT_EQ(files.hostDefaults.front(), fs::path("/etc/X11/app-defaults/XScreenSaver"));
  EXPECT_TRUE(none.initFile.empty());
}

}  // namespace
}  // namespace velmora
