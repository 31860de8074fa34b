// Saves that write only what this run changed, and saves over a file that another
// process saved meanwhile: two stores over one file stand for two processes.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <system_error>
#include <thread>

#include "styles_fixture.h"

namespace velmora::test {
namespace {

using std::filesystem::file_time_type;

// "Custom" and named styles S1, S2, ...; the selection in byte 592. The preview
// box is clear, so that choosing a style writes nothing by itself.
std::vector<StyleRecord> Table(int named, int selected = 0) {
  std::vector<StyleRecord> records{Style("", 120)};
  for (int i = 1; i <= named; ++i) records.push_back(Style("S" + std::to_string(i), 40 + i));
  records[0].SetByte(592, static_cast<std::uint8_t>(selected));
  records[0].SetByte(593, 0);
  return records;
}

std::vector<std::string> Names(const std::vector<std::uint8_t>& file) {
  std::vector<std::string> names;
  for (std::size_t at = 656; at + 656 <= file.size(); at += 656) {
    StyleRecord r;
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), 656, r.bytes().begin());
    names.push_back(r.Text(Field::StyleName));
  }
  return names;
}

class ChangedStylesTest : public StylesFixture {
 protected:
  // One process's side: its dialog, its session, its engine.
  struct Writer {
    FakeOptionsDialog& dialog;
    Session& session;
    Engine& engine;
  };

  // The file as a test wrote it, dated an hour back so that any write shows.
  void Put(const std::vector<std::uint8_t>& bytes) {
    WriteBytes(file(), bytes);
    Age();
  }
  void Age() {
    stamp_ = file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(file(), stamp_);
  }
  bool Untouched(const std::vector<std::uint8_t>& bytes) const {
    return ReadBytes(file()) == bytes && std::filesystem::last_write_time(file()) == stamp_;
  }

  Writer me{dialog, session, engine};

 private:
  file_time_type stamp_;
};

TEST_F(ChangedStylesTest, ARunThatChangedNothingLeavesTheFileAsItIs) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<StyleRecord> many = Table(299);
  const Case cases[] = {
      {"300 records", FileOf(many)},
      {"one record and 655 bytes of a second", FileOf(Table(0), 655)},
      {"a named style selected", FileOf(Table(3, 2))},
      {"a selection past the styles", FileOf(Table(2, 9))},
      {"no whole record", std::vector<std::uint8_t>(655, 0x11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.bytes);
    session.StartEngine();
    EXPECT_FALSE(store.HasChangesToSave());
    EXPECT_FALSE(store.SaveChangedStyles());
    EXPECT_TRUE(Untouched(c.bytes));
  }

  // A file of 100 MB, sparse: its size and date are what would show a write.
  WriteBytes(file(), FileOf(Table(1)));
  std::filesystem::resize_file(file(), 100u << 20);
  Age();
  session.StartEngine();
  EXPECT_FALSE(store.SaveChangedStyles());
  EXPECT_EQ(std::filesystem::file_size(file()), 100u << 20);

  std::filesystem::remove(file());
  session.StartEngine();
  EXPECT_FALSE(store.SaveChangedStyles());
  EXPECT_FALSE(std::filesystem::exists(file())) << "the defaults alone make no file";
}

TEST_F(ChangedStylesTest, EveryOwnChangeIsSavedAsSaveStylesWritesItAndOnlyOnce) {
  struct Case {
    const char* what;
    std::function<void(Writer&)> act;
    bool changes;
  };
  const Case cases[] = {
      {"a settings control moved", [](Writer& w) { w.dialog.UserSets(Field::CameraZ, 3); }, true},
      {"another style chosen", [](Writer& w) { w.dialog.list.Choose(2); }, true},
      {"the chosen style chosen again", [](Writer& w) { w.dialog.list.Choose(1); }, false},
      {"a style chosen and then the first again",
       [](Writer& w) {
         w.dialog.list.Choose(3);
         w.dialog.list.Choose(1);
       },
       false},
      {"a style saved",
       [](Writer& w) {
         w.dialog.nameAnswer = "new";
         w.session.SaveCurrentAsStyle();
         w.dialog.nameAnswer.reset();
       },
       true},
      {"a style deleted", [](Writer& w) { w.session.DeleteStyle(); }, true},
      {"the preview box ticked", [](Writer& w) { w.dialog.UserTicksPreviewBox(true); }, true},
  };
  const std::vector<std::uint8_t> old = FileOf(Table(3, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What SaveStyles writes after the act...
    Put(old);
    session.StartEngine();
    c.act(me);
    EXPECT_EQ(store.HasChangesToSave(), c.changes);
    store.SaveStyles();
    const std::vector<std::uint8_t> committed = ReadBytes(file());

    // ... is what the save at close writes, or nothing at all.
    Put(old);
    session.StartEngine();
    c.act(me);
    EXPECT_EQ(store.SaveChangedStyles(), c.changes);
    if (c.changes) {
      EXPECT_EQ(ReadBytes(file()), committed);
      EXPECT_NE(committed, old);
    } else {
      EXPECT_TRUE(Untouched(old));
    }
    const std::vector<std::uint8_t> now = ReadBytes(file());
    Age();
    EXPECT_FALSE(store.SaveChangedStyles()) << "once saved, nothing is left to save";
    EXPECT_TRUE(Untouched(now));
  }
}

// Two processes over one file: the saver (the fixture's store) and the dialog,
// each with its own engine.
class TwoWritersTest : public ChangedStylesTest {
 protected:
  TwoWritersTest() : otherEngine(SolidPictures(), [] { return 777u; }), other(otherEngine), otherSession(otherEngine, other) {
    otherSession.AttachOptions(&otherDialog);
    otherDialog.onSettingsChange = [this](Field f) { otherSession.ControlChanged(f); };
    otherDialog.list.onChange = [this] { otherSession.SelectStyle(); };
  }

  Engine otherEngine;
  FakeOptionsDialog otherDialog;
  StylesStore other;
  Session otherSession;
  Writer them{otherDialog, otherSession, otherEngine};
};

TEST_F(TwoWritersTest, ASaveKeepsWhatTheOtherSavedMeanwhile) {
  struct Case {
    const char* what;
    std::function<void(Writer&)> mine;
    std::function<void(Writer&)> theirs;
    std::vector<std::string> names;
    std::string selected;  // "Custom" or a style's name
    int customMolecules;
  };
  const auto add = [](std::string name) {
    return [name](Writer& w) {
      w.dialog.nameAnswer = name;
      w.session.SaveCurrentAsStyle();
      w.dialog.nameAnswer.reset();
    };
  };
  const auto choose = [](int index) { return [index](Writer& w) { w.dialog.list.Choose(index); }; };
  const auto remove = [](int index) {
    return [index](Writer& w) {
      w.dialog.list.Choose(index);
      w.session.DeleteStyle();
    };
  };
  const auto nothing = [](Writer&) {};
  const auto custom = [](int molecules) {
    return [molecules](Writer& w) {
      w.dialog.UserSets(Field::CameraZ, 3);
      w.dialog.UserSets(Field::MoleculeCount, molecules);
      w.dialog.DialogToSettings(w.engine.state().CurrentSettings);  // Apply's first step
    };
  };
  const Case cases[] = {
      {"they add, I change nothing", nothing, add("X"), {"S1", "S2", "S3", "X"}, "Custom", 120},
      {"both add", add("Y"), add("X"), {"S1", "S2", "S3", "X", "Y"}, "Custom", 120},
      // Deleting the chosen style leaves its settings in force, under "Custom".
      {"I delete, they add", remove(2), add("X"), {"S1", "S3", "X"}, "Custom", 42},
      {"both delete the same", remove(2), remove(2), {"S1", "S3"}, "Custom", 42},
      {"I choose, they add", choose(3), add("X"), {"S1", "S2", "S3", "X"}, "S3", 120},
      {"they choose, I add", add("Y"), choose(2), {"S1", "S2", "S3", "Y"}, "S2", 120},
      {"both choose: mine wins, being later", choose(1), choose(2), {"S1", "S2", "S3"}, "S1", 120},
      {"I change Custom, they choose", custom(77), choose(2), {"S1", "S2", "S3"}, "Custom", 77},
      {"I choose what they delete", choose(2), remove(2), {"S1", "S3"}, "Custom", 42},
      {"they change Custom, I add", add("Y"), custom(66), {"S1", "S2", "S3", "Y"}, "Custom", 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(FileOf(Table(3)));
    session.StartEngine();
    otherSession.StartEngine();
    c.theirs(them);
    other.SaveStyles();
    const std::vector<std::uint8_t> theirs = ReadBytes(file());
    Age();

    c.mine(me);
    // Apply: the save, and the list shown as the merge left the table.
    session.Apply();
    const std::vector<std::uint8_t> saved = ReadBytes(file());
    EXPECT_EQ(Names(saved), c.names);
    const std::size_t selectedIndex = saved[592];
    EXPECT_EQ(selectedIndex == 0 ? std::string("Custom") : c.names.at(selectedIndex - 1), c.selected);
    EXPECT_EQ(saved[0], c.customMolecules);
    // The store now holds what it wrote, list included.
    EXPECT_EQ(state().StyleCount, static_cast<int>(c.names.size()) + 1);
    EXPECT_EQ(std::vector<std::string>(dialog.list.entries.begin() + 1, dialog.list.entries.end()), c.names);
    EXPECT_EQ(dialog.list.SelectedText(), c.selected);
    EXPECT_FALSE(store.HasChangesToSave());
    if (saved == theirs) {
      EXPECT_TRUE(Untouched(theirs)) << "a file that holds the result already is left as it is";
    }
  }
}

TEST_F(TwoWritersTest, StylesThatNoLongerFitAreRefusedAndTheFileKept) {
  Put(FileOf(Table(250)));
  session.StartEngine();
  otherSession.StartEngine();
  for (int i = 0; i < 5; ++i) {
    otherDialog.nameAnswer = "X" + std::to_string(i);
    otherSession.SaveCurrentAsStyle();
  }
  other.SaveStyles();
  const std::vector<std::uint8_t> theirs = ReadBytes(file());
  ASSERT_EQ(theirs.size(), 256u * 656);

  dialog.nameAnswer = "mine";
  session.SaveCurrentAsStyle();
  try {
    store.SaveStyles();
    FAIL() << "257 records";
  } catch (const std::system_error& e) {
    EXPECT_EQ(std::string(e.what()), "Could not save the styles to " + file().string() +
                                         ": The styles saved there meanwhile and the new ones are more than 256");
  }
  EXPECT_EQ(ReadBytes(file()), theirs);
  EXPECT_TRUE(store.HasChangesToSave()) << "the style is still there to save once room is made";
}

TEST_F(TwoWritersTest, AFileRemovedMeanwhileIsWrittenFromThisRunsTable) {
  Put(FileOf(Table(2)));
  session.StartEngine();
  dialog.list.Choose(2);
  std::filesystem::remove(file());
  EXPECT_TRUE(store.SaveChangedStyles());
  EXPECT_EQ(ReadBytes(file()), FileOf(Table(2, 2)));
}

// The other writer saves while this one writes: after this one has read the file,
// before its rename.
TEST_F(TwoWritersTest, AWriterThatSavesDuringTheSaveIsSeenBeforeTheRename) {
  struct Case {
    int races;
    std::vector<std::string> names;  // in the file at the end
    const char* error;               // nullptr: saved
  };
  for (const Case& c : {Case{1, {"S1", "S2", "X1", "Y"}, nullptr},
                        Case{3, {"S1", "S2", "X1", "X2", "X3"}, "Device or resource busy"}}) {
    SCOPED_TRACE(c.races);
    Put(FileOf(Table(2)));
    otherSession.StartEngine();
    int reads = 0;
    int races = 0;
    // Reads: the start, then for each try the save's read and the check before its rename.
    StylesStore racing(engine, {}, [&](const std::filesystem::path& path, std::size_t maxBytes) {
      if (++reads >= 3 && reads % 2 == 1 && races < c.races) {
        otherDialog.nameAnswer = "X" + std::to_string(++races);
        otherSession.SaveCurrentAsStyle();
        other.SaveStyles();
      }
      return ReadFileStart(path, maxBytes);
    });
    Session racingSession(engine, racing);
    racingSession.AttachOptions(&dialog);
    Wire(racingSession);
    racingSession.StartEngine();
    dialog.nameAnswer = "Y";
    racingSession.SaveCurrentAsStyle();
    dialog.nameAnswer.reset();
    try {
      racing.SaveStyles();
      EXPECT_EQ(c.error, nullptr);
    } catch (const std::system_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Could not save the styles to " + file().string() + ": " + (c.error ? c.error : ""));
    }
    EXPECT_EQ(Names(ReadBytes(file())), c.names);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"QuvaneStyles.dat", "QuvaneStyles.dat.lock"})) << "no temporary file is left";
  }
}

// The other writer is another process that saves while this one's rename is held
// back, after its last look at the file: it must wait, and merge this one's file.
TEST_F(TwoWritersTest, AWriterHeldBeforeItsRenameIsWaitedFor) {
  Put(FileOf(Table(2)));
  otherSession.StartEngine();
  otherDialog.nameAnswer = "X";
  otherSession.SaveCurrentAsStyle();
  int reads = 0;
  pid_t child = -1;
  // Reads: the start, the save's read, the check before the rename.
  StylesStore held(engine, {}, [&](const std::filesystem::path& path, std::size_t maxBytes) {
    std::vector<std::uint8_t> bytes = ReadFileStart(path, maxBytes);
    if (++reads == 3) {
      child = ::fork();
      if (child == 0) {
        // Another process: none of this one's descriptors, nor the locks on them.
        ::close_range(3, ~0u, 0);
        try {
          other.SaveStyles();
          ::_exit(0);
        } catch (...) {
          ::_exit(1);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return bytes;
  });
  Session heldSession(engine, held);
  heldSession.AttachOptions(&dialog);
  Wire(heldSession);
  heldSession.StartEngine();
  dialog.nameAnswer = "Y";
  heldSession.SaveCurrentAsStyle();
  held.SaveStyles();
  ASSERT_GT(child, 0);
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other's save failed";
  EXPECT_EQ(Names(ReadBytes(file())), (std::vector<std::string>{"S1", "S2", "Y", "X"}));
}

}  // namespace
}  // namespace velmora::test
