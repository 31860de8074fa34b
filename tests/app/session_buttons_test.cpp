// The session's timers, OK, Apply and the saver's close, over fake views.

#include <system_error>

#include "fake_saver_view.h"
#include "saver_policy.h"
#include "session_fixture.h"

namespace velmora::test {
namespace {

class SessionTest : public SessionFixture {
 protected:
  SessionTest() { session.SetSaverTimer(&saverTimer); }

  // A picture that fails the build: one that is there but cannot be decoded
  // (a missing one gives way to the built-in background).
  void WriteBrokenPicture(int molecules = 120) {
    WriteBytes(dir / "broken.jpg", {'n', 'o'});
    StyleRecord custom = Style("", molecules);
    custom.Set(Field::UseCustomImage, 1);
    custom.SetText(Field::CustomImagePath, (dir / "broken.jpg").string());
    WriteBytes(file(), FileOf({custom}));
  }

  // Saving fails from here on: the settings folder is a plain file.
  void BreakTheFolder() {
    WriteBytes(dir / "plain", {});
    blockedFolder_.emplace("VELMORA_CONFIG_DIR", (dir / "plain").string());
  }
  void MendTheFolder() { blockedFolder_.reset(); }

  FakeTimer saverTimer;
  FakeSaverView saverScreen;
  SaverPolicy policy{saverScreen};

 private:
  std::optional<ScopedEnv> blockedFolder_;
};

TEST_F(SessionTest, TheTimersRunAsEachModeWants) {
  struct Case {
    const char* what;
    bool brokenPicture;
    bool configuration;
    bool saverRuns;
    bool optionsRuns;
  };
  const Case cases[] = {
      {"saver: two timers", false, false, true, true},
      {"saver after a failed build: the dialog's, filled before the build", true, false, false, true},
      {"configuration: the dialog's alone", false, true, false, true},
      {"configuration after a failed build: the dialog's alone", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file());
    if (c.brokenPicture) WriteBrokenPicture();
    saverTimer.running = true;
    if (c.configuration) {
      if (c.brokenPicture)
        EXPECT_THROW(session.StartConfiguration(), PictureError);
      else
        session.StartConfiguration();
    } else if (c.brokenPicture) {
      EXPECT_THROW(session.ShowSaver(), PictureError);
    } else {
      session.ShowSaver();
    }
    EXPECT_EQ(saverTimer.running, c.saverRuns);
    EXPECT_EQ(optionsTimer.running, c.optionsRuns);
    EXPECT_EQ(session.EngineStarted(), !c.brokenPicture);
  }
}

TEST_F(SessionTest, AFailedLoadStopsBothTimersAndTheSaverNeverWritesOverTheFile) {
  WriteBytes(file(), FileOf({Style("", 120)}));
  const std::vector<std::uint8_t> old = ReadBytes(file());
  StylesStore failing(engine, {}, [](const std::filesystem::path&, std::size_t) -> std::vector<std::uint8_t> {
    throw std::system_error(EIO, std::generic_category());
  });
  Session run(engine, failing);
  run.SetSaverTimer(&saverTimer);
  run.SetOptionsTimer(&optionsTimer);
  EXPECT_THROW(run.ShowSaver(), std::system_error);
  EXPECT_FALSE(saverTimer.running);
  EXPECT_FALSE(optionsTimer.running);

  EXPECT_NO_THROW(run.CloseSaver(policy)) << "no error box at close";
  EXPECT_EQ(ReadBytes(file()), old);
}

TEST_F(SessionTest, ASaverCloseSavesWhatTheRunChanged) {
  session.ShowSaver();
  EXPECT_EQ(session.CloseSaver(policy).message, "");
  EXPECT_FALSE(saverTimer.running) << "a closed saver no longer animates";
  EXPECT_FALSE(std::filesystem::exists(file())) << "the first-run defaults alone make no file";

  session.ShowSaver();
  session.PreviewOnStyleChangeToggled(false);
  EXPECT_EQ(session.CloseSaver(policy).message, "");
  EXPECT_EQ(ReadBytes(file()).size(), 656u);
}

// However the saver screen closes (a close request, or the system closing its
// windows), the session's close lets the cursor go before it saves.
TEST_F(SessionTest, TheSaversCloseLetsTheCursorGoStopsItsTimerAndSaves) {
  policy.EnterSaverMode();
  saverScreen.Take();
  session.ShowSaver();
  session.PreviewOnStyleChangeToggled(false);

  EXPECT_EQ(session.CloseSaver(policy).message, "");
  EXPECT_EQ(saverScreen.Take(), (Log{"stop poll", "show cursor"}));
  EXPECT_FALSE(saverTimer.running);
  EXPECT_EQ(ReadBytes(file()).size(), 656u) << "what the run changed is saved";
  EXPECT_TRUE(policy.CloseRequest()) << "a request after the close asks nothing";
  EXPECT_EQ(saverScreen.Take(), Log{});
}

// The close box, Cancel or Escape: nothing the controls hold is taken, nothing written.
TEST_F(SessionTest, TheDialogsCloseStoresAndSavesNothing) {
  StartWith({Style("", 120)});
  const std::vector<std::uint8_t> old = ReadBytes(file());
  dialog.UserSets(Field::MoleculeCount, 55);

  session.CloseOptions();
  EXPECT_EQ(dialog.closed, DialogEnd::NothingSaved);
  EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 120);
  EXPECT_EQ(MoleculeGroupsInScene(), 120u);
  EXPECT_EQ(ReadBytes(file()), old);
  EXPECT_EQ(session.ConfigurationStatus(), 0);
}

TEST_F(SessionTest, SpaceOverThePreviewHandsTheAnimationToTheDialog) {
  session.ShowSaver();
  session.OpenOptionsOverSaver();
  EXPECT_FALSE(saverTimer.running);
  EXPECT_TRUE(optionsTimer.running);
}

// However the dialog over the preview closes, the preview shows the scene
// again and moves on; after OK, the scene of the settings just saved.
TEST_F(SessionTest, ThePreviewShowsTheSceneAgainWhenTheDialogCloses) {
  struct Case {
    const char* how;
    bool ok;
    int molecules;
  };
  const Case cases[] = {{"OK with new settings", true, 40}, {"Cancel", false, 120}, {"OK as it was", true, 120}};
  for (const Case& c : cases) {
    StartWith({Style("", 120)});
    session.ShowSaver();
    EXPECT_FALSE(session.CloseOptionsOverSaver()) << c.how << ": no dialog over the preview yet";
    EXPECT_TRUE(saverTimer.running);

    session.OpenOptionsOverSaver();
    if (c.ok) {
      dialog.UserSets(Field::MoleculeCount, c.molecules);
      session.Ok();
    }
    EXPECT_TRUE(session.CloseOptionsOverSaver()) << c.how;
    EXPECT_TRUE(saverTimer.running) << c.how;
    EXPECT_TRUE(optionsTimer.running) << c.how;
    EXPECT_EQ(MoleculeGroupsInScene(), static_cast<std::size_t>(c.molecules)) << c.how;
    EXPECT_EQ(state().CurrentSettings.Get(Field::MoleculeCount), c.molecules) << c.how;
    EXPECT_FALSE(session.CloseOptionsOverSaver()) << c.how << ": closed once";
    session.CloseSaver(policy);
  }
}

TEST_F(SessionTest, ADialogMadeAfterTheStartShowsWhatIsInForce) {
  StyleRecord custom = Style("", 120);
  custom.SetByte(592, 1);
  WriteBytes(file(), FileOf({custom, Style("A", 70)}));
  session.AttachOptions(nullptr);
  session.ShowSaver();

  FakeOptionsDialog late;
  FakeTimer lateTimer;
  session.SetOptionsTimer(&lateTimer);
  EXPECT_FALSE(optionsTimer.running) << "the dialog's own timer takes over";
  EXPECT_TRUE(lateTimer.running);
  session.AttachOptions(&late);
  EXPECT_EQ(late.list.entries, (std::vector<std::string>{"Custom", "A"}));
  EXPECT_EQ(late.list.SelectedText(), "A");
  EXPECT_EQ(late.Shown(Field::MoleculeCount), 70);
  EXPECT_TRUE(lateTimer.running);
  session.AttachOptions(nullptr);
  session.SetOptionsTimer(nullptr);
}

TEST_F(SessionTest, ConfigurationOpensTheDialogAfterAFailedStart) {
  struct Case {
    const char* what;
    bool unreadable;
  };
  for (const Case c : {Case{"a picture that cannot be loaded", false}, Case{"a styles file that cannot be read", true}}) {
    SCOPED_TRACE(c.what);
    WriteBrokenPicture(77);
    StylesStore styles(engine, {}, [c](const std::filesystem::path& path, std::size_t max) {
      if (c.unreadable) throw std::system_error(EIO, std::generic_category());
      return ReadFileStart(path, max);
    });
    Session run(engine, styles);
    FakeOptionsDialog shown;
    run.SetOptionsTimer(&optionsTimer);
    run.AttachOptions(&shown);
    optionsTimer.running = false;

    EXPECT_ANY_THROW(run.StartConfiguration());
    EXPECT_TRUE(state().StylesReady) << "the dialog's controls act";
    EXPECT_FALSE(run.EngineStarted());
    EXPECT_TRUE(optionsTimer.running);
    EXPECT_EQ(shown.list.entries, std::vector<std::string>{"Custom"});
    // The loaded settings to be mended, or the first-run defaults.
    EXPECT_EQ(shown.Shown(Field::MoleculeCount), c.unreadable ? 120 : 77);
    EXPECT_EQ(shown.Shown(Field::UseCustomImage), c.unreadable ? 0 : 1);
    EXPECT_EQ(styles.MaySaveStyles(), !c.unreadable);
  }
}

TEST_F(SessionTest, OkSavesTheControlsAndClosesTheDialog) {
  session.StartConfiguration();
  dialog.UserSets(Field::MoleculeCount, 55);
  session.Ok();
  EXPECT_EQ(dialog.closed, DialogEnd::Saved);
  EXPECT_EQ(MoleculeGroupsInScene(), 0u) << "the scene is not rebuilt: the dialog closes";
  EXPECT_EQ(ReadBytes(file()).at(0), 55) << "MoleculeCount, little-endian at byte 0";
}

TEST_F(SessionTest, AFailedOkOrApplyKeepsThePreviewMoving) {
  struct Case {
    const char* what;
    bool apply;
    bool badPicture;  // else the save fails
    std::size_t molecules;
  };
  const Case cases[] = {
      {"OK, save refused: the last good scene", false, false, 120},
      {"Apply, save refused: the new scene", true, false, 55},
      {"Apply, picture missing: the new scene without its picture", true, true, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file());
    session.StartConfiguration();
    dialog.UserSets(Field::MoleculeCount, 55);
    if (c.badPicture) {
      dialog.UserSets(Field::UseCustomImage, 1);
      dialog.path = (dir / "missing.jpg").string();
    } else {
      BreakTheFolder();
    }

    if (c.apply)
      EXPECT_ANY_THROW(session.Apply());
    else
      EXPECT_ANY_THROW(session.Ok());
    EXPECT_EQ(dialog.closed, std::nullopt);
    EXPECT_TRUE(optionsTimer.running);
    EXPECT_EQ(MoleculeGroupsInScene(), c.molecules);
    dialog.UserSets(Field::UseCustomImage, 0);
  }
}

TEST_F(SessionTest, AConfigurationRunEndsWith1WhenTheLastSaveFailed) {
  enum Step { Ok, Apply, Break, Mend };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int status;
  };
  const Case cases[] = {
      {"closed without a save", {}, 0},
      {"OK saved", {Ok}, 0},
      {"OK refused, then closed", {Break, Ok}, 1},
      {"Apply refused, then closed", {Break, Apply}, 1},
      {"Apply refused, then OK saved", {Break, Apply, Mend, Ok}, 0},
      {"Apply saved, then OK refused", {Apply, Break, Ok}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MendTheFolder();
    std::filesystem::remove(file());
    Session run(engine, store);
    FakeOptionsDialog shown;
    run.SetOptionsTimer(&optionsTimer);
    run.AttachOptions(&shown);
    run.StartConfiguration();
    shown.UserSets(Field::MoleculeCount, 55);
    for (const Step step : c.steps) {
      switch (step) {
        case Ok:
        case Apply:
          try {
            step == Ok ? run.Ok() : run.Apply();
          } catch (const std::system_error&) {
            // The front end shows it; the dialog stays open.
          }
          break;
        case Break: BreakTheFolder(); break;
        case Mend: MendTheFolder(); break;
      }
    }
    EXPECT_EQ(run.ConfigurationStatus(), c.status);
  }

  MendTheFolder();
  WriteBrokenPicture();
  Session failed(engine, store);
  EXPECT_THROW(failed.StartConfiguration(), PictureError);
  EXPECT_EQ(failed.ConfigurationStatus(), 1) << "the engine could not start";

  StyleRecord overMissing = Style("", 120);
  overMissing.Set(Field::UseCustomImage, 1);
  overMissing.SetText(Field::CustomImagePath, (dir / "missing.jpg").string());
  WriteBytes(file(), FileOf({overMissing}));
  Session told(engine, store);
  EXPECT_THROW(told.StartConfiguration(), PictureError);
  EXPECT_EQ(told.ConfigurationStatus(), 1) << "the start told of a missing picture";
}

TEST_F(SessionTest, ACustomPictureWithoutAPathIsRefusedByName) {
  session.StartConfiguration();
  dialog.UserSets(Field::UseCustomImage, 1);
  dialog.UserSets(Field::MoleculeCount, 55);
  for (const bool apply : {true, false}) {
    SCOPED_TRACE(apply ? "Apply" : "OK");
    try {
      apply ? session.Apply() : session.Ok();
      FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "\"Select custom image\" is ticked, but no picture file is chosen: choose one with \"Browse\", or clear "
                "the box.");
    }
    EXPECT_EQ(MoleculeGroupsInScene(), 120u) << "the last good scene stays";
    EXPECT_TRUE(optionsTimer.running);
    EXPECT_EQ(dialog.closed, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file()));
  }
}

}  // namespace
}  // namespace velmora::test
