// Where the styles file lives on Windows: the user's %APPDATA%\Velmora, read from
// the Windows directory while the user has no file of their own; and the file's
// records through the Win32 file calls.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fake_views.h"
#include "session.h"
#include "file_names.h"
#include "settings_folder.h"
#include "style_files.h"
#include "styles_store.h"
#include "test_pictures.h"

namespace velmora::test {
namespace {

std::filesystem::path WindowsDirectoryFile() {
  char buffer[MAX_PATH] = {};
  ::GetWindowsDirectoryA(buffer, MAX_PATH);
  return std::filesystem::path(buffer) / "QuvaneStyles.dat";
}

// A store whose user folder is a fresh one; the Windows directory's file is the
// machine's, so each test that writes one removes it again.
class StylesLocationTest : public ::testing::Test {
 protected:
  StylesLocationTest()
      : configDir_("VELMORA_CONFIG_DIR", std::nullopt),
        appData_("APPDATA", Utf8FromPath(dir.path())),
        engine(SolidPictures(), [] { return 777u; }),
        store(engine),
        session(engine, store) {
    session.AttachOptions(&dialog);
    std::filesystem::remove(WindowsDirectoryFile());
  }
  ~StylesLocationTest() override { std::filesystem::remove(WindowsDirectoryFile()); }

  std::filesystem::path userFile() const { return dir / "Velmora" / "QuvaneStyles.dat"; }
  EngineState& state() { return engine.state(); }

  TempDir dir;

 private:
  ScopedEnv configDir_;
  ScopedEnv appData_;

 protected:
  Engine engine;
  FakeOptionsDialog dialog;
  StylesStore store;
  Session session;
};

TEST_F(StylesLocationTest, SavesGoToTheUsersApplicationData) {
  EXPECT_EQ(StylesFilePath(), userFile());
  session.StartEngine();
  store.SaveStyles();
  EXPECT_EQ(ReadBytes(userFile()).size(), 656u);
  EXPECT_FALSE(std::filesystem::exists(WindowsDirectoryFile())) << "nothing is written to the Windows directory";
}

TEST_F(StylesLocationTest, TheWindowsDirectorysFileLoadsUntilTheUserHasOne) {
  const std::vector<std::uint8_t> old = FileOf({Style("", 77), Style("Kept", 90)});
  WriteBytes(WindowsDirectoryFile(), old);
  EXPECT_EQ(StylesFileToLoad(), WindowsDirectoryFile());

  session.StartEngine();
  EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 77);
  EXPECT_EQ(state().StyleCount, 2);

  state().CurrentSettings.Set(Field::MoleculeCount, 55);
  store.SaveStyles();
  EXPECT_EQ(ReadBytes(WindowsDirectoryFile()), old) << "the old file stays as it was";
  const std::vector<std::uint8_t> saved = ReadBytes(userFile());
  ASSERT_EQ(saved.size(), 2u * 656u);
  EXPECT_EQ(saved[0], 55);

  EXPECT_EQ(StylesFileToLoad(), userFile()) << "from now on the user's own file counts";
  Engine again(SolidPictures(), [] { return 1u; });
  StylesStore store2(again);
  Session session2(again, store2);
  session2.StartEngine();
  EXPECT_EQ(again.state().CurrentSettings.Int(Field::MoleculeCount), 55);
}

TEST_F(StylesLocationTest, TheConfiguredFolderServesLoadAndSave) {
  TempDir configured;
  ScopedEnv configDir("VELMORA_CONFIG_DIR", Utf8FromPath(configured.path()));
  WriteBytes(WindowsDirectoryFile(), FileOf({Style("", 77)}));
  EXPECT_EQ(StylesFilePath(), configured / "QuvaneStyles.dat");
  EXPECT_EQ(StylesFileToLoad(), configured / "QuvaneStyles.dat");

  session.StartEngine();
  EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 120) << "the defaults, not the Windows directory's file";
}

// A user named Jörg, and a configured folder in any script: the folder's name
// reaches the wide file calls whole, and messages give it as UTF-8.
TEST_F(StylesLocationTest, FoldersNamedBeyondAsciiServeLoadAndSave) {
  const std::string userName = "J\u00f6rg \u0141\u00f3d\u017a \u65e5\u672c";
  const std::string appData = Utf8FromPath(dir.path()) + "\\" + userName + "\\AppData\\Roaming";
  const std::string configured = Utf8FromPath(dir.path()) + "\\Gr\u00f6\u00dfe \u03a3\u03c4\u03c5\u03bb";
  struct Case {
    const char* variable;
    std::string value;
    std::string folder;
  };
  for (const Case& c : {Case{"APPDATA", appData, appData + "\\Velmora"}, Case{"VELMORA_CONFIG_DIR", configured, configured}}) {
    SCOPED_TRACE(c.variable);
    ScopedEnv variable(c.variable, c.value);
    const std::filesystem::path file = PathFromUtf8(c.folder + "\\QuvaneStyles.dat");
    EXPECT_EQ(StylesFilePath(), file);

    session.StartEngine();
    state().CurrentSettings.Set(Field::MoleculeCount, 61);
    store.SaveStyles();
    ASSERT_EQ(ReadBytes(file).size(), 656u);
    EXPECT_EQ(StylesFileToLoad(), file);
    Engine again(SolidPictures(), [] { return 1u; });
    StylesStore store2(again);
    Session session2(again, store2);
    session2.StartEngine();
    EXPECT_EQ(again.state().CurrentSettings.Int(Field::MoleculeCount), 61);

    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    try {
      store.SaveStyles();
      ADD_FAILURE() << "a read-only file was replaced";
    } catch (const std::system_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Could not save the styles to " + c.folder + "\\QuvaneStyles.dat", 0), 0u)
          << e.what();
    }
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(StylesLocationTest, WholeRecordsLoadAndTheNextSaveDropsTheTail) {
  std::filesystem::create_directories(userFile().parent_path());
  std::vector<StyleRecord> records{Style("", 40), Style("A", 41), Style("B", 42)};
  records[0].SetByte(592, 2);
  const std::vector<std::uint8_t> bytes = FileOf(records, 100);
  WriteBytes(userFile(), bytes);

  session.StartEngine();
  EXPECT_EQ(state().StyleCount, 3);
  EXPECT_EQ(state().SelectedStyle, 2);
  EXPECT_EQ(state().CurrentSettings, records[2]);

  store.SaveStyles();
  EXPECT_EQ(ReadBytes(userFile()), std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 100));
}

TEST_F(StylesLocationTest, AReadOnlyFileLoadsAndRefusesTheSave) {
  std::filesystem::create_directories(userFile().parent_path());
  const std::vector<std::uint8_t> bytes = FileOf({Style("", 66)});
  WriteBytes(userFile(), bytes);
  ASSERT_TRUE(::SetFileAttributesW(userFile().c_str(), FILE_ATTRIBUTE_READONLY));

  session.StartEngine();
  EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 66);
  state().CurrentSettings.Set(Field::MoleculeCount, 99);
  try {
    store.SaveStyles();
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), ERROR_ACCESS_DENIED);
  }
  ::SetFileAttributesW(userFile().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(userFile()), bytes);
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(userFile().parent_path()))
    names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"QuvaneStyles.dat", L"QuvaneStyles.dat.lock"}))
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace velmora::test
