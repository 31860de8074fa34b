#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <system_error>

#include "settings_folder.h"
#include "styles_fixture.h"

namespace velmora::test {
namespace {

TEST(SettingsFolderTest, StylesFilePathFollowsTheEnvironment) {
  struct Case {
    std::optional<std::string> configDir, xdgConfigHome, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/velmora", "/x", "/h", "/srv/velmora/QuvaneStyles.dat"},
      {"", "/x", "/h", "/x/velmora/QuvaneStyles.dat"},
      {std::nullopt, "/x", "/h", "/x/velmora/QuvaneStyles.dat"},
      {std::nullopt, "", "/h", "/h/.config/velmora/QuvaneStyles.dat"},
      {std::nullopt, "relative", "/h", "/h/.config/velmora/QuvaneStyles.dat"},
      {std::nullopt, std::nullopt, "/h", "/h/.config/velmora/QuvaneStyles.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv configDir("VELMORA_CONFIG_DIR", c.configDir);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(StylesFilePath(), std::filesystem::path(c.expected));
  }
}

using SettingsFolderSaveTest = StylesFixture;

TEST_F(SettingsFolderSaveTest, TheFirstSaveCreatesTheFolder) {
  const std::filesystem::path folder = dir / "config/velmora";
  ScopedEnv configDir("VELMORA_CONFIG_DIR", folder.string());
  session.StartEngine();
  EXPECT_FALSE(std::filesystem::exists(folder)) << "starting creates nothing";

  store.SaveStyles();
  EXPECT_EQ(ReadBytes(folder / "QuvaneStyles.dat").size(), 656u);
}

TEST_F(SettingsFolderSaveTest, AFolderThatCannotBeMadeReportsTheSystemText) {
  WriteBytes(dir / "plain", {1, 2, 3});
  ScopedEnv configDir("VELMORA_CONFIG_DIR", (dir / "plain").string());
  session.StartEngine();
  try {
    store.SaveStyles();
    FAIL() << "a file stands where the folder should be";
  } catch (const std::system_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Could not save the styles to " + (dir / "plain/QuvaneStyles.dat").string() + ": Not a directory");
  }
  EXPECT_EQ(ReadBytes(dir / "plain"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SettingsFolderSaveTest, ASavedLinkStillNamesTheFileItNamedBefore) {
  const std::filesystem::path real = dir / "kept/QuvaneStyles.dat";
  std::filesystem::create_directories(real.parent_path());
  WriteBytes(real, FileOf({Style("", 50)}));
  std::filesystem::create_symlink(real, file());

  session.StartEngine();
  state().CurrentSettings.Set(Field::MoleculeCount, 77);
  store.SaveStyles();
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
  EXPECT_EQ(ReadBytes(real)[0], 77);
}

TEST(TemporaryOwnerTest, ReadsTheProcessIdOfOurTemporariesOnly) {
  struct Case {
    const char* name;
    std::optional<std::uint64_t> owner;
  };
  const Case cases[] = {
      {"QuvaneStyles.dat.new-42-0", 42},
      {"QuvaneStyles.dat.new-1234567890123-0", 1234567890123},
      {"QuvaneStyles.dat.new-4294967296-12", 4294967296},
      {"QuvaneStyles.dat.new-9999999999999999999-1", 9999999999999999999u},
      {"QuvaneStyles.dat.new-99999999999999999999-1", std::nullopt},  // past 64 bits
      {"QuvaneStyles.dat.new-42", std::nullopt},
      {"QuvaneStyles.dat.new-42-", std::nullopt},
      {"QuvaneStyles.dat.new--0", std::nullopt},
      {"QuvaneStyles.dat.new-42-0.bak", std::nullopt},
      {"QuvaneStyles.dat.new-4x-0", std::nullopt},
      {"Other.dat.new-42-0", std::nullopt},
      {"QuvaneStyles.dat", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemporaryOwner("/folder/QuvaneStyles.dat", std::string("/folder/") + c.name), c.owner) << c.name;
  }
}

// The id of a process that has ended: a child that exits at once, waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A save of another process, stopped inside its temporary file until it is killed.
class WriterInside {
 public:
  explicit WriterInside(const std::filesystem::path& target) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ReplaceFileWhole(target, [&](FileOutput&) {
        if (::write(ready[1], "x", 1) == 1) ::pause();
      });
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
  }
  ~WriterInside() { Kill(); }
  pid_t pid() const { return pid_; }
  // kill -9 in the middle of the save.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

TEST_F(SettingsFolderSaveTest, ASaveRemovesTheTemporariesThatNoWriterHolds) {
  const std::string dead = std::to_string(EndedProcess());
  // The name of a process that runs, as a reused id makes a killed writer's look.
  const std::string living = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"QuvaneStyles.dat.new-" + dead + "-0", true},
      {"QuvaneStyles.dat.new-" + dead + "-17", true},
      {"QuvaneStyles.dat.new-" + living + "-0", true},
      {"QuvaneStyles.dat.new-1234567890123-0", true},
      {"QuvaneStyles.dat.new-" + dead + "-0.bak", false},
      {"QuvaneStyles.dat.new-" + dead, false},
      {"QuvaneStyles.dat.new--0", false},
      {"Other.dat.new-" + dead + "-0", false},
      {"QuvaneStyles.dat.new-99999999999999999999-0", false},
  };
  for (const Case& c : cases) WriteBytes(dir / c.name, std::vector<std::uint8_t>(656, 1));
  // Not files of ours, whatever their names.
  std::filesystem::create_directory(dir / ("QuvaneStyles.dat.new-" + dead + "-1"));
  std::filesystem::create_symlink(dir / cases[4].name, dir / ("QuvaneStyles.dat.new-" + dead + "-2"));
  WriterInside writer(file());
  const std::string writers = "QuvaneStyles.dat.new-" + std::to_string(writer.pid()) + "-0";
  ASSERT_TRUE(std::filesystem::exists(dir / writers));

  session.StartEngine();
  store.SaveStyles();
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / ("QuvaneStyles.dat.new-" + dead + "-1")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ("QuvaneStyles.dat.new-" + dead + "-2")));
  EXPECT_TRUE(std::filesystem::exists(dir / writers)) << "a living writer's own";
  EXPECT_EQ(ReadBytes(file()).size(), 656u);

  writer.Kill();
  store.SaveStyles();
  EXPECT_FALSE(std::filesystem::exists(dir / writers)) << "left by a writer killed in its save";
}

}  // namespace
}  // namespace velmora::test
