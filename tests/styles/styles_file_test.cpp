#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "styles_fixture.h"

namespace velmora::test {
namespace {

using StylesFileTest = StylesFixture;

std::vector<StyleRecord> Styles(int count) {
  std::vector<StyleRecord> records;
  for (int i = 0; i < count; ++i) records.push_back(Style(i == 0 ? "" : "S" + std::to_string(i), 40 + i % 160));
  return records;
}

TEST_F(StylesFileTest, LoadsWholeRecordsOnlyAndTheNextSaveDropsAPartOfOne) {
  struct Case {
    int records;
    std::size_t tail;
    int loaded;
  };
  for (const Case c : {Case{1, 0, 1}, Case{3, 100, 3}, Case{300, 0, 256}, Case{256, 655, 256}}) {
    SCOPED_TRACE(std::to_string(c.records) + " records + " + std::to_string(c.tail));
    const std::vector<StyleRecord> records = Styles(c.records);
    const std::vector<std::uint8_t> bytes = FileOf(records, c.tail);
    WriteBytes(file(), bytes);

    session.StartEngine();
    ASSERT_EQ(state().StyleCount, c.loaded);
    for (int i = 0; i < c.loaded; ++i) ASSERT_EQ(element(i), records[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(dialog.list.Count(), c.loaded);
    EXPECT_EQ(dialog.list.entries.front(), "Custom");
    EXPECT_EQ(dialog.list.entries.back(), c.loaded == 1 ? "Custom" : "S" + std::to_string(c.loaded - 1));

    store.SaveStyles();
    const std::vector<std::uint8_t> saved = ReadBytes(file());
    const std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + c.records * 656);
    EXPECT_EQ(saved, expected);
  }
}

// 257 records, from another program or an older version: the table holds 256.
TEST_F(StylesFileTest, RecordsPastTheTableAreKeptByteForByte) {
  std::vector<StyleRecord> records = Styles(257);
  records[0].SetByte(593, 0);  // choosing a style writes nothing by itself
  records[256] = Style("Style 256", 99);
  records[256].SetByte(600, 0xA5);
  const std::vector<std::uint8_t> old = FileOf(records);
  const auto record = [](const std::vector<std::uint8_t>& bytes, std::size_t i) {
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(i * 656),
                                     bytes.begin() + static_cast<std::ptrdiff_t>((i + 1) * 656));
  };

  // A change of the table's: the last record follows it as it was.
  WriteBytes(file(), old);
  session.StartConfiguration();
  dialog.UserSets(Field::MoleculeCount, 55);
  session.Ok();
  std::vector<std::uint8_t> saved = ReadBytes(file());
  ASSERT_EQ(saved.size(), old.size());
  EXPECT_EQ(saved[0], 55);
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 656, saved.end()),
            std::vector<std::uint8_t>(old.begin() + 656, old.end()));

  // A style deleted: the file keeps the rest, and the list shows the record that
  // now fits into the table, as the next start would.
  WriteBytes(file(), old);
  session.StartConfiguration();
  dialog.list.Choose(3);
  session.DeleteStyle();
  session.Apply();
  saved = ReadBytes(file());
  ASSERT_EQ(saved.size(), 256u * 656);
  EXPECT_EQ(record(saved, 2), record(old, 2));
  EXPECT_EQ(record(saved, 3), record(old, 4));
  EXPECT_EQ(record(saved, 255), record(old, 256));
  EXPECT_EQ(dialog.list.entries.back(), "Style 256");
  EXPECT_EQ(state().StyleCount, 256);
  EXPECT_FALSE(store.HasChangesToSave());
  session.Apply();
  EXPECT_EQ(ReadBytes(file()).size(), 256u * 656) << "the next save loses nothing either";

  // More than a save carries: refused, the file as it was.
  WriteBytes(file(), old);
  std::filesystem::resize_file(file(), 64u * 256 * 656 + 656);
  const std::vector<std::uint8_t> large = ReadBytes(file());
  session.StartConfiguration();
  dialog.UserSets(Field::MoleculeCount, 44);
  try {
    session.Ok();
    FAIL() << "saved";
  } catch (const std::system_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Could not save the styles to " + file().string() + ": The file holds more styles than a save can keep");
  }
  EXPECT_EQ(ReadBytes(file()), large);
}

TEST_F(StylesFileTest, SelectionByteMakesThatStyleCurrent) {
  std::vector<StyleRecord> records = Styles(4);
  records[0].SetByte(592, 2);
  WriteBytes(file(), FileOf(records));

  state().StylesReady = true;
  store.LoadStyles();
  EXPECT_EQ(state().SelectedStyle, 2);
  EXPECT_EQ(state().CurrentSettings, records[2]);
  EXPECT_TRUE(state().StylesReady) << "the flag gets back its value from before";
  session.StartEngine();
  EXPECT_EQ(dialog.list.SelectedText(), "S2");
}

TEST_F(StylesFileTest, SelectionByteBeyondTheStylesSelectsCustom) {
  for (const int selection : {3, 4, 255}) {
    SCOPED_TRACE(selection);
    std::vector<StyleRecord> records = Styles(3);
    records[0].SetByte(592, static_cast<std::uint8_t>(selection));
    WriteBytes(file(), FileOf(records));

    session.StartEngine();
    EXPECT_EQ(state().SelectedStyle, 0);
    EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), records[0].Int(Field::MoleculeCount));
    EXPECT_EQ(dialog.list.SelectedText(), "Custom");
  }
}

TEST_F(StylesFileTest, SavingWithANamedStyleSelectedStoresOnlyItsIndexInRecord0) {
  std::vector<StyleRecord> records = Styles(5);
  records[0].SetByte(592, 4);
  WriteBytes(file(), FileOf(records));
  store.LoadStyles();
  state().CurrentSettings.Set(Field::MoleculeCount, 77);
  state().CurrentSettings.SetText(Field::StyleName, "changed");

  store.SaveStyles();
  const std::vector<std::uint8_t> saved = ReadBytes(file());
  ASSERT_EQ(saved.size(), 5u * 656);
  EXPECT_EQ(saved, FileOf(records)) << "record 0 must keep its own settings with 4 in byte 592";
}

TEST_F(StylesFileTest, SavingWithCustomSelectedWritesCurrentSettingsAsRecord0) {
  std::vector<StyleRecord> records = Styles(2);
  records[0].SetByte(593, 0);
  WriteBytes(file(), FileOf(records));
  store.LoadStyles();
  StyleRecord current = Style("Mine", 99);
  current.SetByte(592, 7);
  current.SetByte(593, 1);
  state().CurrentSettings = current;

  store.SaveStyles();
  const std::vector<std::uint8_t> saved = ReadBytes(file());
  ASSERT_EQ(saved.size(), 2u * 656);
  StyleRecord expected = current;
  expected.SetByte(592, 0);
  expected.SetByte(593, 0);  // the preview box lives in element 0 alone
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.begin() + 656), FileOf({expected}));
  EXPECT_EQ(element(0), expected);
}

TEST_F(StylesFileTest, FailuresCarryTheSystemTextAndStopTheLoad) {
  state().StyleCount = 3;
  state().SelectedStyle = 1;
  state().StylesReady = true;
  try {
    store.LoadStyles();
    FAIL() << "a missing file must not load";
  } catch (const std::system_error& e) {
    EXPECT_EQ(std::string(e.what()), "Could not read the styles from " + file().string() + ": No such file or directory");
  }
  EXPECT_EQ(state().StyleCount, 3);
  EXPECT_EQ(state().SelectedStyle, 1);
  EXPECT_FALSE(state().StylesReady);
}

// A device that takes `budget` bytes and then finds the disk full.
struct FailingDevice {
  std::size_t budget;
  void operator()(FileOutput& file, std::span<const std::uint8_t> bytes) {
    const std::size_t taken = std::min(budget, bytes.size());
    file.Write(bytes.first(taken));
    budget -= taken;
    if (taken < bytes.size()) throw std::system_error(ENOSPC, std::generic_category());
  }
};

TEST_F(StylesFileTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::vector<std::uint8_t> old = FileOf(Styles(2));
  for (const std::size_t budget : {0u, 100u, 656u, 3u * 656 + 10}) {
    SCOPED_TRACE(budget);
    WriteBytes(file(), old);
    StylesStore failing(engine, FailingDevice{budget});
    Session failingSession(engine, failing);
    failingSession.AttachOptions(&dialog);
    failing.LoadStyles();
    dialog.nameAnswer = "new";
    failingSession.SaveCurrentAsStyle();
    failingSession.SaveCurrentAsStyle();  // four records: every budget runs out inside them

    try {
      failing.SaveStyles();
      FAIL() << "the device failed";
    } catch (const std::system_error& e) {
      EXPECT_EQ(std::string(e.what()), "Could not save the styles to " + file().string() + ": No space left on device");
    }
    EXPECT_EQ(ReadBytes(file()), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"QuvaneStyles.dat", "QuvaneStyles.dat.lock"})) << "no half-written file is left behind";
    dialog.nameAnswer.reset();
  }
}

TEST_F(StylesFileTest, PermissionsAreKeptAndRespected) {
  // Runs as a user that permissions bind, so the checks mean the same under root.
  struct Case {
    const char* what;
    std::filesystem::perms folder;
    std::filesystem::perms styles;
    const char* loadError;  // nullptr: loads
    const char* saveError;  // nullptr: saves
  };
  using P = std::filesystem::perms;
  const P rwx = P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec;
  const P rx = P::owner_read | P::owner_exec | P::group_read | P::group_exec | P::others_read | P::others_exec;
  const P r = P::owner_read | P::group_read | P::others_read;
  const P rw = r | P::owner_write;
  const P shared = rw | P::group_write | P::others_write;
  for (const Case c : {Case{"read-only file", rwx, r, nullptr, "Permission denied"},
                       Case{"read-only folder", rx, rw, nullptr, "Permission denied"},
                       Case{"shared file in a writable folder", rwx, shared, nullptr, nullptr},
                       Case{"unreadable file", rwx, P::owner_write, "Permission denied", nullptr}}) {
    SCOPED_TRACE(c.what);
    std::vector<StyleRecord> records = Styles(3);
    records[0].SetByte(592, 1);
    const std::vector<std::uint8_t> old = FileOf(records);
    WriteBytes(file(), old);
    if (::geteuid() == 0) {
      // The unprivileged user owns both, as a user owns their own settings.
      ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(::chown(file().c_str(), kNobody, kNobody), 0);
    }
    std::filesystem::permissions(file(), c.styles);
    std::filesystem::permissions(dir.path(), c.folder);

    ExpectAsUnprivilegedUser([&]() -> std::string {
      ::umask(022);  // would take group and others' write from a file made anew
      try {
        store.LoadStyles();
        if (c.loadError) return "loaded";
        if (state().StyleCount != 3 || state().SelectedStyle != 1) return "wrong styles loaded";
      } catch (const std::system_error& e) {
        const std::string expected = "Could not read the styles from " + file().string() + ": " + (c.loadError ? c.loadError : "");
        return c.loadError && e.what() == expected ? "" : std::string("load: ") + e.what();
      }
      state().CurrentSettings.Set(Field::MoleculeCount, 55);
      state().SelectedStyle = 0;
      try {
        store.SaveStyles();
        if (c.saveError) return "saved";
        struct stat st {};
        ::stat(file().c_str(), &st);
        if ((st.st_mode & 07777) != static_cast<unsigned>(c.styles)) return "the new file lost the old one's mode";
        return ReadBytes(file()).size() == 3 * 656 && ReadBytes(file())[0] == 55 ? "" : "not saved";
      } catch (const std::system_error& e) {
        const std::string expected = "Could not save the styles to " + file().string() + ": " + (c.saveError ? c.saveError : "");
        if (!c.saveError || e.what() != expected) return std::string("save: ") + e.what();
        return ReadBytes(file()) == old ? "" : "the old file was damaged";
      }
    });
    std::filesystem::permissions(dir.path(), P::owner_all);
    std::filesystem::permissions(file(), rw);
  }
}

// A read that gives part of the file and then fails, as when the file goes
// away or its disk fails under the reader.
struct VanishingFile {
  std::vector<std::uint8_t> operator()(const std::filesystem::path& path, std::size_t maxBytes) const {
    std::vector<std::uint8_t> bytes = ReadFileStart(path, maxBytes);
    if (bytes.size() > 1000) throw std::system_error(EIO, std::generic_category());
    return bytes;
  }
};

TEST_F(StylesFileTest, AFailedLoadNeverReplacesTheFile) {
  const std::vector<std::uint8_t> old = FileOf(Styles(3));
  WriteBytes(file(), old);
  StylesStore vanishing(engine, {}, VanishingFile{});
  Session vanishingSession(engine, vanishing);
  EXPECT_THROW(vanishingSession.StartEngine(), std::system_error);
  EXPECT_FALSE(vanishing.MaySaveStyles());
  try {
    vanishing.SaveStyles();
    FAIL() << "saved a table that was never read";
  } catch (const std::system_error& e) {
    EXPECT_EQ(std::string(e.what()), "Could not save the styles to " + file().string() +
                                         ": The file could not be read, so it is left as it is");
  }
  EXPECT_EQ(ReadBytes(file()), old);
  // Once no file is left there is nothing to lose.
  std::filesystem::remove(file());
  EXPECT_TRUE(vanishing.MaySaveStyles());
  vanishing.SaveStyles();
  EXPECT_TRUE(std::filesystem::exists(file()));

  // A file the user may write but not read.
  WriteBytes(file(), old);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(file().c_str(), kNobody, kNobody), 0);
  }
  std::filesystem::permissions(file(), std::filesystem::perms::owner_write);
  ExpectAsUnprivilegedUser([&]() -> std::string {
    try {
      session.StartEngine();
      return "an unreadable file loaded";
    } catch (const std::system_error&) {
    }
    try {
      store.SaveStyles();
      return "saved over an unreadable file";
    } catch (const std::system_error&) {
    }
    return store.MaySaveStyles() ? "may save" : "";
  });
  std::filesystem::permissions(file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ReadBytes(file()), old);
}

TEST_F(StylesFileTest, AnUnreadableFileEndsTheStartBeforeTheControlsAreFilled) {  WriteBytes(file(), FileOf({Style("", 120)}));
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file().c_str(), kNobody, kNobody), 0);
  }
  std::filesystem::permissions(file(), std::filesystem::perms::owner_write);
  const int fills = dialog.settingsToDialogCalls;
  ExpectAsUnprivilegedUser([&]() -> std::string {
    try {
      session.StartEngine();
      return "an unreadable file started the engine";
    } catch (const std::system_error& e) {
      if (e.what() != "Could not read the styles from " + file().string() + ": Permission denied") return e.what();
    }
    if (state().StylesReady) return "StylesReady is true";
    return dialog.settingsToDialogCalls == fills ? "" : "the controls were filled";
  });
}

TEST_F(StylesFileTest, OnlyARegularFileIsRead) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  for (const std::filesystem::path& target : {dir / "pipe", std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(target);
    std::filesystem::remove(file());
    std::filesystem::create_symlink(target, file());
    try {
      session.StartEngine();
      FAIL() << "loaded";
    } catch (const std::system_error& e) {
      EXPECT_EQ(std::string(e.what()), "Could not read the styles from " + file().string() + ": Not a regular file");
    }
    EXPECT_FALSE(state().StylesReady);
    EXPECT_FALSE(store.MaySaveStyles());
  }
}

TEST_F(StylesFileTest, ADanglingLinkIsWrittenThroughToItsTarget) {
  std::filesystem::create_directories(dir / "kept");
  for (const std::filesystem::path& target : {dir / "kept/Absolute.dat", std::filesystem::path("kept/Relative.dat")}) {
    SCOPED_TRACE(target);
    std::filesystem::remove(file());
    std::filesystem::create_symlink(target, file());
    session.StartEngine();  // nothing there yet: the first-run defaults
    store.SaveStyles();
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    const std::filesystem::path written = target.is_absolute() ? target : dir / target;
    EXPECT_EQ(ReadBytes(written).size(), 656u);
  }
}

}  // namespace
}  // namespace velmora::test
