// Saves through the Win32 file calls: a save over a file that another process
// saved meanwhile keeps its styles, a failed save at the saver's close is told
// with a status that is not 0, and the temporary files that no writer holds go.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "close_save.h"
#include "file_names.h"
#include "session_fixture.h"
#include "settings_folder.h"

namespace velmora::test {
namespace {

// A second store over the same file under its own session and dialog: two
// processes.
class StylesSaveTest : public SessionFixture {
 protected:
  StylesSaveTest()
      : otherEngine(SolidPictures(), [] { return 777u; }), other(otherEngine), otherSession(otherEngine, other) {
    otherSession.AttachOptions(&otherDialog);
    StyleRecord custom = Style("", 120);
    custom.SetByte(593, 0);  // choosing a style writes nothing by itself
    WriteBytes(file(), FileOf({custom, Style("S1", 41), Style("S2", 42)}));
  }

  std::vector<std::string> Names() const {
    const std::vector<std::uint8_t> bytes = ReadBytes(file());
    std::vector<std::string> names;
    for (std::size_t at = 656; at + 656 <= bytes.size(); at += 656) {
      StyleRecord r;
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 656, r.bytes().begin());
      names.push_back(r.Text(Field::StyleName));
    }
    return names;
  }

  Engine otherEngine;
  FakeOptionsDialog otherDialog;
  StylesStore other;
  Session otherSession;
};

TEST_F(StylesSaveTest, ASaveKeepsTheStyleThatAnotherSavedMeanwhile) {
  session.StartEngine();
  otherSession.StartEngine();
  otherDialog.nameAnswer = "X";
  otherSession.SaveCurrentAsStyle();
  other.SaveStyles();

  EXPECT_EQ(SaveStylesAtClose(store).Status(0), 0) << "a run that changed nothing has nothing to fail";
  EXPECT_EQ(Names(), (std::vector<std::string>{"S1", "S2", "X"}));

  dialog.list.Choose(2);
  EXPECT_EQ(SaveStylesAtClose(store).Status(0), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"S1", "S2", "X"}));
  EXPECT_EQ(ReadBytes(file())[592], 2);
}

TEST_F(StylesSaveTest, AFailedSaveAtCloseIsToldWithAStatusThatIsNot0) {
  session.StartEngine();
  dialog.list.Choose(1);
  const std::vector<std::uint8_t> old = ReadBytes(file());
  ASSERT_TRUE(::SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_READONLY));
  const CloseSave result = SaveStylesAtClose(store);
  ::SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(result.Status(0), kStylesNotSavedStatus);
  // Laid out for the box, the path on lines of its own and whole.
  EXPECT_EQ(result.message.rfind("Could not save the styles to\n", 0), 0u) << result.message;
  std::string joined = result.message;
  std::erase(joined, '\n');
  EXPECT_NE(joined.find(Utf8FromPath(file()) + ":"), std::string::npos) << result.message;
  EXPECT_EQ(ReadBytes(file()), old);
}

// Another save holds the lock while it writes its own file: this one waits for
// it, then merges what it wrote.
TEST_F(StylesSaveTest, ASaveWaitsForTheLockOfAnotherAndKeepsWhatItWrote) {
  session.StartEngine();
  dialog.nameAnswer = "Y";
  session.SaveCurrentAsStyle();
  otherSession.StartEngine();
  otherDialog.nameAnswer = "X";
  otherSession.SaveCurrentAsStyle();
  // The other's file, made aside and put in place under the lock below.
  const std::vector<std::uint8_t> original = ReadBytes(file());
  other.SaveStyles();
  const std::vector<std::uint8_t> withX = ReadBytes(file());
  WriteBytes(file(), original);
  std::optional<SaveLock> otherSave;
  otherSave.emplace(file());
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    WriteBytes(file(), withX);
    otherSave.reset();
  });
  store.SaveStyles();
  writer.join();
  EXPECT_EQ(Names(), (std::vector<std::string>{"S1", "S2", "X", "Y"}));
}

// The id of a process that has ended.
DWORD EndedProcess() {
  wchar_t command[] = L"cmd.exe /c exit 0";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
    return 0;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return process.dwProcessId;
}

TEST_F(StylesSaveTest, ASaveRemovesTheTemporariesThatNoWriterHolds) {
  const DWORD ended = EndedProcess();
  ASSERT_NE(ended, 0u);
  const std::string dead = "QuvaneStyles.dat.new-" + std::to_string(ended) + "-0";
  // A running process's id, as the id of a killed writer looks once it is reused.
  const std::string reused = "QuvaneStyles.dat.new-" + std::to_string(::GetCurrentProcessId()) + "-7";
  const std::string held = "QuvaneStyles.dat.new-" + std::to_string(::GetCurrentProcessId()) + "-8";
  for (const std::string& name : {dead, reused, held}) WriteBytes(dir / name, std::vector<std::uint8_t>(656, 1));
  // Open as a writer keeps its own while it writes: shared with no one.
  HANDLE writer = ::CreateFileW((dir / held).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  session.StartEngine();
  store.SaveStyles();
  EXPECT_FALSE(std::filesystem::exists(dir / dead));
  EXPECT_FALSE(std::filesystem::exists(dir / reused));
  EXPECT_TRUE(std::filesystem::exists(dir / held)) << "a living writer's own";

  ::CloseHandle(writer);  // the writer killed
  store.SaveStyles();
  EXPECT_FALSE(std::filesystem::exists(dir / held));
}

}  // namespace
}  // namespace velmora::test
