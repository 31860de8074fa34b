// The save as the saver screen closes: only what the run changed is written, and
// a failed save gives the message to show and a status that is not 0.

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "close_save.h"
#include "error_text.h"
#include "styles_fixture.h"

namespace velmora::test {
namespace {

using CloseSaveTest = StylesFixture;

// A file device that fails with error after `budget` bytes, counting its calls.
struct FailingDevice {
  int error;
  std::size_t budget;
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  void operator()(FileOutput& file, std::span<const std::uint8_t> bytes) {
    ++*calls;
    const std::size_t taken = std::min(budget, bytes.size());
    file.Write(bytes.first(taken));
    budget -= taken;
    if (taken < bytes.size()) throw std::system_error(error, std::generic_category());
  }
};

// A read that works the first time (the start) and then fails.
struct FailingSecondRead {
  std::shared_ptr<int> reads = std::make_shared<int>(0);
  std::vector<std::uint8_t> operator()(const std::filesystem::path& path, std::size_t maxBytes) const {
    if (++*reads > 1) throw std::system_error(EIO, std::generic_category());
    return ReadFileStart(path, maxBytes);
  }
};

TEST_F(CloseSaveTest, AFailedSaveIsToldAndEndsWithAStatusThatIsNot0) {
  struct Case {
    const char* what;
    StylesStore::FileWrite write;
    StylesStore::FileRead read;
    bool changed;
    std::string error;  // empty: saved, or nothing to save
  };
  const std::string saving = "Could not save the styles to " + file().string() + ": ";
  const Case cases[] = {
      {"nothing changed, full disk", FailingDevice{ENOSPC, 0}, {}, false, ""},
      {"a change, a disk that takes it", {}, {}, true, ""},
      {"a change, full disk at once", FailingDevice{ENOSPC, 0}, {}, true, "No space left on device"},
      {"a change, full disk within the second record", FailingDevice{ENOSPC, 700}, {}, true, "No space left on device"},
      {"a change, a disk that fails", FailingDevice{EIO, 656}, {}, true, "Input/output error"},
      {"a change, the file unreadable at the save", {}, FailingSecondRead{}, true, "Input/output error"},
  };
  StyleRecord custom = Style("", 120);
  custom.SetByte(593, 0);  // choosing a style saves nothing by itself
  const std::vector<std::uint8_t> old = FileOf({custom, Style("A", 60)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file(), old);
    StylesStore closing(engine, c.write, c.read);
    Session closingSession(engine, closing);
    closingSession.AttachOptions(&dialog);
    Wire(closingSession);
    closingSession.StartEngine();
    if (c.changed) dialog.list.Choose(1);

    const CloseSave result = SaveStylesAtClose(closing);
    // Laid out for a message box, the path on lines of its own.
    EXPECT_EQ(result.message, c.error.empty() ? "" : ErrorText(saving + c.error, file().string()));
    for (const int run : {0, 3}) EXPECT_EQ(result.Status(run), c.error.empty() ? run : kStylesNotSavedStatus);
    EXPECT_NE(kStylesNotSavedStatus, 0);
    if (!c.changed || !c.error.empty())
      EXPECT_EQ(ReadBytes(file()), old) << "the file stays whole";
    else
      EXPECT_EQ(ReadBytes(file())[592], 1);
    if (c.write && !c.changed) {
      EXPECT_EQ(*c.write.target<FailingDevice>()->calls, 0) << "nothing was written";
    }
  }
}

TEST_F(CloseSaveTest, AfterAFailedLoadNothingIsWrittenAndNothingFails) {
  const std::vector<std::uint8_t> old(3 * 656, 0x33);
  WriteBytes(file(), old);
  StylesStore closing(engine, {}, FailingSecondRead{std::make_shared<int>(1)});
  Session closingSession(engine, closing);
  closingSession.AttachOptions(&dialog);
  EXPECT_THROW(closingSession.StartEngine(), std::system_error);
  const CloseSave result = SaveStylesAtClose(closing);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.Status(0), 0);
  EXPECT_EQ(ReadBytes(file()), old);
}

}  // namespace
}  // namespace velmora::test
