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

}  // namespace
}  // namespace velmora::test
