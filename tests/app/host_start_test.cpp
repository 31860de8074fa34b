// The engine start of host runs: the saver's start with the host's settings
// put in before anything is built, and the styles file only read.

#include <gtest/gtest.h>

#include <sstream>

#include "host_run_start.h"
#include "layer_input.h"
#include "one_clock_timers.h"
#include "run_start.h"
#include "session_fixture.h"

namespace velmora::test {
namespace {

using HostStartTest = SessionFixture;

StyleRecord SelectedCustom(int molecules) {
  StyleRecord custom = Style("", molecules);
  custom.Set(Field::SelectedStyleIndex, 1);  // "A" is the style in force
  return custom;
}

Overrides Fields(std::vector<FieldOverride> fields, std::optional<std::string> style = std::nullopt) {
  return Overrides{std::move(fields), std::move(style)};
}

TEST_F(HostStartTest, TheSceneIsBuiltOnceWithTheHostsSettingsAndTheFileStaysAsItWas) {
  struct Case {
    const char* what;
    bool withFile;
    Overrides overrides;
    int molecules;  // in the scene and in CurrentSettings
    int atoms;
  };
  const Case cases[] = {
      {"no file, no options", false, {}, 120, 30},
      {"no file, molecules and atoms", false, Fields({{Field::MoleculeCount, 60}, {Field::AtomsPerMolecule, 7}}), 60, 7},
      {"file, no options: its selected style", true, {}, 80, 30},
      {"file, molecules over its selected style", true, Fields({{Field::MoleculeCount, 45}}), 45, 30},
      {"file, another style", true, Fields({}, "B"), 150, 30},
      {"file, another style and molecules", true, Fields({{Field::MoleculeCount, 41}}, "b"), 41, 30},
      {"file, the last value of a field wins", true,
       Fields({{Field::MoleculeCount, 50}, {Field::MoleculeCount, 52}}), 52, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file());
    std::vector<std::uint8_t> bytes;
    if (c.withFile) {
      bytes = FileOf({SelectedCustom(120), Style("A", 80), Style("B", 150)});
      WriteBytes(file(), bytes);
    }
    engine.FreeMolecules();

    ASSERT_EQ(StartEngineForRun(session, state(), c.overrides), std::nullopt);
    EXPECT_TRUE(state().StylesReady);
    EXPECT_EQ(MoleculeGroupsInScene(), static_cast<std::size_t>(c.molecules));
    EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), c.molecules);
    EXPECT_EQ(state().CurrentSettings.Int(Field::AtomsPerMolecule), c.atoms);
    // The controls were filled after the settings changed, as the build was made.
    EXPECT_EQ(dialog.Shown(Field::MoleculeCount), c.molecules);
    EXPECT_TRUE(optionsTimer.running);
    // The style list and the table are the file's.
    EXPECT_EQ(state().SelectedStyle, c.withFile ? 1 : 0);
    EXPECT_EQ(dialog.list.SelectedText(), c.withFile ? "A" : "Custom");
    if (c.withFile) {
      EXPECT_EQ(element(0).Int(Field::MoleculeCount), 120);
      EXPECT_EQ(element(1), Style("A", 80));
      EXPECT_EQ(ReadBytes(file()), bytes);
    } else {
      EXPECT_FALSE(std::filesystem::exists(file()));
    }
  }
}

TEST_F(HostStartTest, AStyleThatIsNotThereStopsTheStartBeforeAnythingIsBuilt) {
  WriteBytes(file(), FileOf({SelectedCustom(120), Style("A", 80)}));
  const int fills = dialog.settingsToDialogCalls;

  const std::optional<StyleLookup> refused =
      StartEngineForRun(session, state(), Fields({{Field::MoleculeCount, 60}}, "Nowhere"));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->exitStatus, kUsageExitStatus);
  EXPECT_EQ(refused->message, "velmora: --style: no style named \"Nowhere\"; allowed: Custom, A");
  EXPECT_FALSE(state().StylesReady);
  EXPECT_EQ(MoleculeGroupsInScene(), 0u);
  EXPECT_EQ(dialog.settingsToDialogCalls, fills);
  EXPECT_EQ(state().CurrentSettings.Int(Field::MoleculeCount), 80) << "nothing of the options was applied";
}

TEST_F(HostStartTest, InAHostRunAStyleThatIsNotThereIsAWarningAndTheRunStartsWithoutIt) {
  const std::vector<std::uint8_t> bytes = FileOf({SelectedCustom(120), Style("A", 80)});
  WriteBytes(file(), bytes);
  Overrides overrides = Fields({{Field::AtomsPerMolecule, 7}}, "Nowhere");
  overrides.missingStyle = MissingStyle::Warn;

  const std::optional<StyleLookup> warning = StartEngineForRun(session, state(), overrides);
  ASSERT_TRUE(warning.has_value());
  EXPECT_EQ(warning->exitStatus, 0);
  EXPECT_NE(warning->message.find("no style named \"Nowhere\"; allowed: Custom, A"), std::string::npos)
      << warning->message;
  EXPECT_TRUE(state().StylesReady);
  // The file's style in force, with the run's other settings.
  EXPECT_EQ(MoleculeGroupsInScene(), 80u);
  EXPECT_EQ(state().CurrentSettings.Int(Field::AtomsPerMolecule), 7);
  EXPECT_EQ(dialog.Shown(Field::MoleculeCount), 80);
  EXPECT_EQ(ReadBytes(file()), bytes);
}

TEST_F(HostStartTest, AStyleNameReflowedByTheHostFindsItsStyle) {
  WriteBytes(file(), FileOf({SelectedCustom(120), Style("A", 80), Style("Big green", 150)}));
  ASSERT_EQ(StartEngineForRun(session, state(), Fields({}, "Big\t   green")), std::nullopt);
  EXPECT_EQ(MoleculeGroupsInScene(), 150u);
}

TEST_F(HostStartTest, AChosenBuiltInPictureStandsInForABrokenCustomOne) {
  WriteBytes(dir / "broken.jpg", {'n', 'o'});
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, (dir / "broken.jpg").string());
  WriteBytes(file(), FileOf({custom}));

  EXPECT_THROW(StartEngineForRun(session, state(), {}), PictureError);
  EXPECT_FALSE(state().StylesReady);

  engine.FreeMolecules();
  const Overrides space = Fields({{Field::BackgroundIndex, 4}, {Field::UseCustomImage, 0}});
  ASSERT_EQ(StartEngineForRun(session, state(), space), std::nullopt);
  EXPECT_TRUE(state().StylesReady);
  EXPECT_EQ(engine.BackgroundLabel(), std::optional<std::string>("Space"));
  EXPECT_EQ(MoleculeGroupsInScene(), 120u);
}

TEST_F(HostStartTest, AHostRunTellsItsLogWhatWentWrongAndEndsOnlyForAStyleItRefuses) {
  StyleRecord missingPicture = Style("", 120);
  missingPicture.Set(Field::UseCustomImage, 1);
  missingPicture.SetText(Field::CustomImagePath, (dir / "missing.jpg").string());
  struct Case {
    const char* what;
    StyleRecord custom;
    std::optional<std::string> style;
    MissingStyle missingStyle;
    std::optional<int> status;
    std::string logStart;
  };
  const Case cases[] = {
      {"a style that is not there, refused", SelectedCustom(120), "Nowhere", MissingStyle::Refuse, kUsageExitStatus,
       "velmora: --style: no style named \"Nowhere\""},
      {"a style that is not there, a warning", SelectedCustom(120), "Nowhere", MissingStyle::Warn, std::nullopt,
       "velmora"},
      {"a picture that cannot be loaded", missingPicture, std::nullopt, MissingStyle::Warn, std::nullopt, "velmora: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file(), FileOf({c.custom, Style("A", 80)}));
    engine.FreeMolecules();
    Overrides overrides = Fields({}, c.style);
    overrides.missingStyle = c.missingStyle;
    std::ostringstream log;
    EXPECT_EQ(StartHostRun(session, state(), overrides, log), c.status);
    EXPECT_EQ(log.str().rfind(c.logStart, 0), 0u) << log.str();
    EXPECT_EQ(log.str().back(), '\n');
  }
}

// The screen of a host run gets its timer after the start; it runs when the
// engine started, and both timers then make the saver's pace.
TEST_F(HostStartTest, AHostRunsScreenAnimatesOnceTheEngineStarted) {
  WriteBytes(dir / "broken.jpg", {'n', 'o'});
  StyleRecord broken = Style("", 120);
  broken.Set(Field::UseCustomImage, 1);
  broken.SetText(Field::CustomImagePath, (dir / "broken.jpg").string());
  struct Case {
    const char* what;
    StyleRecord custom;
    bool animates;
  };
  const Case cases[] = {{"started", Style("", 120), true}, {"a picture that cannot be decoded", broken, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file(), FileOf({c.custom}));
    HostRun run(session, state(), {});
    std::ostringstream log;
    EXPECT_EQ(run.Start(log), std::nullopt);
    EXPECT_EQ(log.str().empty(), c.animates) << log.str();

    FakeTimer saverTimer;
    run.Animate(saverTimer);
    EXPECT_EQ(saverTimer.running, c.animates);
    session.SetSaverTimer(nullptr);
  }
}

// One clock for both timers: each running one gives a step a tick.
TEST_F(HostStartTest, OneClockStepsOncePerRunningTimerForEveryTick) {
  FakeErrorBoxes errors;
  OneClockTimers timers(session);
  EXPECT_EQ(timers.Tick(3, errors), 0u) << "before the start nothing runs";

  HostRun run(session, state(), {});
  std::ostringstream log;
  ASSERT_EQ(run.Start(log), std::nullopt);
  EXPECT_EQ(timers.Tick(3, errors), 3u) << "the options timer alone";
  run.Animate(timers.SaverTimer());
  EXPECT_EQ(timers.Tick(3, errors), 6u) << "both";
  EXPECT_EQ(timers.Tick(0, errors), 0u);
  EXPECT_EQ(errors.shown.size(), 0u);
}

TEST(LayerInputTest, AnOverlayEndsOnInputWithoutAPasswordABackgroundTakesNone) {
  EXPECT_EQ(InputOfLayer(SurfaceLayer::Overlay), (LayerInput{true, true, PasswordRule::Never}));
  EXPECT_EQ(InputOfLayer(SurfaceLayer::Background), (LayerInput{false, false, PasswordRule::Never}));
}

}  // namespace
}  // namespace velmora::test
