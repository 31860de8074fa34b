#include <system_error>

#include "run_start.h"
#include "session_fixture.h"

namespace velmora::test {
namespace {

using EngineStartTest = SessionFixture;

TEST_F(EngineStartTest, WithoutAWholeRecordTheEngineStartsOnTheDefaults) {
  struct Case {
    const char* what;
    std::optional<std::size_t> fileBytes;  // nothing: no file
  };
  for (const Case c : {Case{"no file", std::nullopt}, Case{"empty file", 0u}, Case{"655 bytes", 655u}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file());
    if (c.fileBytes) WriteBytes(file(), std::vector<std::uint8_t>(*c.fileBytes, 0x11));
    state().StyleCount = 3;
    state().SelectedStyle = 2;

    session.StartEngine();
    EXPECT_EQ(state().StyleCount, 1);
    EXPECT_EQ(state().SelectedStyle, 0);
    EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 120);
    EXPECT_EQ(dialog.list.entries, std::vector<std::string>{"Custom"});
    EXPECT_EQ(dialog.list.SelectedText(), "Custom");
    EXPECT_TRUE(dialog.previewBox) << "the preview box starts ticked";
    EXPECT_EQ(MoleculeGroupsInScene(), 120u);
    EXPECT_TRUE(optionsTimer.running);
    EXPECT_TRUE(state().StylesReady);
    EXPECT_EQ(std::filesystem::exists(file()), c.fileBytes.has_value()) << "starting writes nothing";

    store.SaveStyles();
    const std::vector<std::uint8_t> saved = ReadBytes(file());
    ASSERT_EQ(saved.size(), 656u);
    EXPECT_EQ(saved[0], 120);
    EXPECT_EQ(saved[592], 0);
    EXPECT_EQ(saved[593], 1);
  }
}

TEST_F(EngineStartTest, WithAFileTheEngineStartsOnItsSelectedStyle) {
  StyleRecord custom = Style("", 120);
  custom.SetByte(592, 1);
  custom.SetByte(593, 0);
  const StyleRecord a = Style("A", 60);
  WriteBytes(file(), FileOf({custom, a}));

  session.StartEngine();
  EXPECT_EQ(state().CurrentSettings, a);
  EXPECT_EQ(dialog.list.entries, (std::vector<std::string>{"Custom", "A"}));
  EXPECT_EQ(dialog.list.SelectedText(), "A");
  EXPECT_EQ(dialog.Shown(Field::MoleculeCount), 60);
  EXPECT_FALSE(dialog.previewBox);
  EXPECT_EQ(MoleculeGroupsInScene(), 60u);
  EXPECT_TRUE(state().StylesReady);
}

TEST_F(EngineStartTest, AFailedStepEndsTheStartWithTheGuardDown) {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, (dir / "missing.jpg").string());
  WriteBytes(file(), FileOf({custom}));
  EXPECT_THROW(session.StartEngine(), PictureError);
  EXPECT_FALSE(state().StylesReady);
  EXPECT_EQ(MoleculeGroupsInScene(), 0u);

}

// A saved picture that is gone: each start builds the scene on the style's
// built-in background, molecules and all, and tells the error its own way:
// the saver returns it for the log, configuration and run starts throw it
// (the box, the terminal) once the scene stands.
TEST_F(EngineStartTest, AMissingSavedPictureGivesWayToTheStylesBuiltInBackground) {
  const std::string missing = (dir / "gone.jpg").string();
  StyleRecord custom = Style("", 60);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, missing);
  custom.Set(Field::BackgroundIndex, 3);
  WriteBytes(file(), FileOf({custom}));
  struct Case {
    const char* name;
    std::function<std::optional<std::string>(Session&, Engine&)> start;
    bool saverTimer;
  };
  const auto thrown = [](const std::function<void()>& start) -> std::optional<std::string> {
    try {
      start();
    } catch (const PictureError& e) {
      return e.what();
    }
    return std::nullopt;
  };
  const Case cases[] = {
      {"saver",
       [](Session& s, Engine&) -> std::optional<std::string> {
         const auto error = s.ShowSaver();
         return error ? std::optional<std::string>(error->what()) : std::nullopt;
       },
       true},
      {"configuration", [&](Session& s, Engine&) { return thrown([&] { s.StartConfiguration(); }); }, false},
      {"run", [&](Session& s, Engine& e) { return thrown([&] { StartEngineForRun(s, e.state(), {}); }); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine started(SolidPictures(), [] { return 1u; });
    StylesStore styles(started);
    Session start(started, styles);
    FakeTimer options, saver;
    start.SetOptionsTimer(&options);
    start.SetSaverTimer(&saver);

    EXPECT_EQ(c.start(start, started), "Could not open file: " + missing);
    EXPECT_TRUE(start.EngineStarted());
    EXPECT_TRUE(started.state().StylesReady);
    EXPECT_EQ(test::MoleculeGroupsInScene(started.scene()), 60u);
    EXPECT_EQ(started.scene().backgroundSphere->material().texture.picture->kept(), started.scene().builtInPictures[2]);
    EXPECT_EQ(started.BackgroundLabel(), std::optional<std::string>("Chemistry"));
    EXPECT_EQ(saver.running, c.saverTimer);
    EXPECT_TRUE(options.running);
    EXPECT_EQ(started.state().CurrentSettings, custom) << "the saved picture stays chosen";
  }
}

TEST_F(EngineStartTest, ASessionWithoutADialogStartsTheEngineWithoutWriting) {
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    std::filesystem::remove(file());
    if (withFile) {
      StyleRecord custom = Style("", 120);
      custom.SetByte(592, 1);
      WriteBytes(file(), FileOf({custom, Style("A", 70)}));
    }
    Engine headless(SolidPictures(), [] { return 1u; });
    StylesStore styles(headless);
    Session start(headless, styles);
    FakeTimer timer;
    start.SetOptionsTimer(&timer);

    start.StartEngine();
    EXPECT_TRUE(headless.state().StylesReady);
    EXPECT_TRUE(start.EngineStarted());
    EXPECT_TRUE(timer.running) << "the options timer runs as it does beside a hidden dialog";
    EXPECT_EQ(headless.state().CurrentSettings.Int(Field::MoleculeCount), withFile ? 70 : 120);
    EXPECT_EQ(test::MoleculeGroupsInScene(headless.scene()), withFile ? 70u : 120u);
    EXPECT_EQ(std::filesystem::exists(file()), withFile);
  }
}

}  // namespace
}  // namespace velmora::test
