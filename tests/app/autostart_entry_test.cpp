// The autostart entry that starts the idle watcher: where it goes, what it
// says, and that adding and removing it are safe to repeat.

#include "autostart_entry.h"

#include <gtest/gtest.h>

#include "style_files.h"
#include "test_pictures.h"

namespace velmora {
namespace {

using std::chrono::seconds;
using test::ScopedEnv;
using test::TempDir;

std::string Read(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = test::ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

IdleWatchOptions Watch(seconds idle) {
  IdleWatchOptions options;
  options.command = IdleWatchCommand::AddToAutostart;
  options.idle = idle;
  return options;
}

TEST(AutostartEntryTest, LivesInTheUsersConfigFolder) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path().string());
  {
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(AutostartEntryPath(), dir / ".config/autostart/velmora.desktop");
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "cfg").string());
    EXPECT_EQ(AutostartEntryPath(), dir / "cfg/autostart/velmora.desktop");
  }
  {
    // A relative one is no XDG_CONFIG_HOME.
    ScopedEnv config("XDG_CONFIG_HOME", "cfg");
    EXPECT_EQ(AutostartEntryPath(), dir / ".config/autostart/velmora.desktop");
  }
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_TRUE(AutostartEntryPath().empty());
  EXPECT_EQ(AddToAutostart(AutostartEntryPath(), "/usr/bin/velmora", Watch(seconds(60))).exitStatus, 1);
}

TEST(AutostartEntryTest, RunsTheWatcherWithItsIdleTime) {
  EXPECT_EQ(AutostartEntry("/usr/bin/velmora", {"--idle", "600"}),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Velmora ScreenSaver\n"
            "Comment=Shows the Velmora screen saver when the session is idle\n"
            "Exec=/usr/bin/velmora --idle 600\n"
            "NoDisplay=true\n"
            "X-GNOME-Autostart-enabled=true\n");
}

TEST(AutostartEntryTest, QuotesAProgramPathAsTheExecLineAsks) {
  struct Case {
    const char* program;
    const char* exec;
  };
  const Case cases[] = {
      {"/opt/my apps/velmora", "Exec=\"/opt/my apps/velmora\" --idle 60"},
      {"/opt/100%/velmora", "Exec=\"/opt/100%%/velmora\" --idle 60"},
      {"/opt/a$b/velmora", "Exec=\"/opt/a\\\\$b/velmora\" --idle 60"},
      {"/opt/a\"b/velmora", "Exec=\"/opt/a\\\\\"b/velmora\" --idle 60"},
  };
  for (const Case& c : cases) {
    const std::string entry = AutostartEntry(c.program, {"--idle", "60"});
    EXPECT_NE(entry.find(std::string(c.exec) + "\n"), std::string::npos) << entry;
  }
}

class AutostartFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path entry = dir / "config/autostart/velmora.desktop";
};

TEST_F(AutostartFileTest, AddingTwiceWritesOnceAndANewIdleTimeChangesIt) {
  const AutostartReport first = AddToAutostart(entry, "/usr/bin/velmora", Watch(seconds(600)));
  EXPECT_EQ(first.exitStatus, 0);
  EXPECT_NE(first.text.find("Wrote " + entry.string()), std::string::npos) << first.text;
  EXPECT_EQ(Read(entry), AutostartEntry("/usr/bin/velmora", {"--idle", "600"}));

  // Dated back, so that a second write would show in the date.
  const auto dated = std::filesystem::last_write_time(entry) - std::chrono::hours(1);
  std::filesystem::last_write_time(entry, dated);
  const AutostartReport again = AddToAutostart(entry, "/usr/bin/velmora", Watch(seconds(600)));
  EXPECT_EQ(again.exitStatus, 0);
  EXPECT_NE(again.text.find("nothing changed"), std::string::npos) << again.text;
  EXPECT_EQ(std::filesystem::last_write_time(entry), dated) << "written again";

  IdleWatchOptions locking = Watch(seconds(90));
  locking.lockAfter = seconds(30);
  const AutostartReport changed = AddToAutostart(entry, "/usr/bin/velmora", locking);
  EXPECT_EQ(changed.exitStatus, 0);
  EXPECT_NE(changed.text.find("Changed " + entry.string()), std::string::npos) << changed.text;
  EXPECT_NE(Read(entry).find("Exec=/usr/bin/velmora --idle 90 --lock-after 30\n"), std::string::npos);
}

TEST_F(AutostartFileTest, AFolderInTheWayIsToldAndNothingChanges) {
  std::filesystem::create_directories(entry);
  const AutostartReport report = AddToAutostart(entry, "/usr/bin/velmora", Watch(seconds(600)));
  EXPECT_EQ(report.exitStatus, 1);
  EXPECT_NE(report.text.find("could not write " + entry.string()), std::string::npos) << report.text;
  EXPECT_TRUE(std::filesystem::is_directory(entry));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(entry.parent_path()), {}), 1) << "a temporary file left";
}

TEST_F(AutostartFileTest, RemovingTakesItAwayAndIsSafeToRepeat) {
  ASSERT_EQ(AddToAutostart(entry, "/usr/bin/velmora", Watch(seconds(600))).exitStatus, 0);
  const AutostartReport removed = RemoveFromAutostart(entry);
  EXPECT_EQ(removed.exitStatus, 0);
  EXPECT_NE(removed.text.find("Removed " + entry.string()), std::string::npos) << removed.text;
  EXPECT_FALSE(std::filesystem::exists(entry));
  const AutostartReport again = RemoveFromAutostart(entry);
  EXPECT_EQ(again.exitStatus, 0);
  EXPECT_NE(again.text.find("nothing to remove"), std::string::npos) << again.text;
}

}  // namespace
}  // namespace velmora
