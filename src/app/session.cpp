// The engine start, the dialog's buttons and the timers' contract.

#include "session.h"

#include <stdexcept>

#include "options_rules.h"
#include "record_text.h"
#include "saver_policy.h"
#include "settings_folder.h"

namespace velmora {

namespace {

constexpr const char* kNoPictureChosenText =
    "\"Select custom image\" is ticked, but no picture file is chosen: choose one with \"Browse\", or clear the box.";

// Switches a timer of the front end, if there is one, and remembers the state.
void Run(TimerView* timer, bool& running, bool on) {
  running = on;
  if (timer) timer->SetRunning(on);
}

// A new timer in a slot takes over whether the old one ran; the old one stops.
void Replace(TimerView*& slot, bool& running, TimerView* timer) {
  if (slot && slot != timer) slot->SetRunning(false);
  slot = timer;
  Run(slot, running, running);
}

}  // namespace

Session::Session(Engine& engine, StylesStore& styles) : engine_(engine), styles_(styles) {}

void Session::SetOptionsTimer(TimerView* timer) { Replace(options_timer_, options_timer_running_, timer); }

void Session::SetSaverTimer(TimerView* timer) { Replace(saver_timer_, saver_timer_running_, timer); }

void Session::RunOptionsTimer(bool running) { Run(options_timer_, options_timer_running_, running); }
void Session::RunSaverTimer(bool running) { Run(saver_timer_, saver_timer_running_, running); }

void Session::AttachOptions(OptionsView* view) {
  view_ = view;
  if (!view_ || state().StyleCount == 0) return;
  // Made after the start (Space over the preview): it shows what is in force.
  const StylesReadyPause pause(state());
  ShowStyleList();
  const bool timer = options_timer_running_;
  SettingsToDialog();
  RunOptionsTimer(timer);
}

void Session::StartEngine(const SettingsAdjustment& adjust) {
  engine_started_ = false;
  StylesReadyPause pause(state());
  pause.ResumeAs(false);
  if (SettingsFileExists(StylesFileToLoad()))
    styles_.LoadStyles();
  else
    styles_.StartWithoutFile();
  ShowStyleList();
  if (adjust) {
    if (!adjust()) return;
    styles_.KeepRunSettingsUnsaved();
  }
  engine_.RebuildScene([this] { SettingsToDialog(); });
  molecules_freed_ = false;
  pause.ResumeAs(true);
  engine_started_ = true;
}

std::optional<PictureError> Session::StartEngineOverMissingPicture(const SettingsAdjustment& adjust) {
  try {
    StartEngine(adjust);
    return std::nullopt;
  } catch (const PictureError& error) {
    if (error.kind() != PictureError::Kind::CannotOpen) throw;
    // The settings, light and dialog are in; only the background failed.
    engine_.BuildSceneOnBuiltInBackground();
    state().StylesReady = true;
    engine_started_ = true;
    return error;
  }
}

std::optional<PictureError> Session::ShowSaver(const SettingsAdjustment& adjust) {
  RunSaverTimer(false);
  std::optional<PictureError> missing = StartEngineOverMissingPicture(adjust);
  RunSaverTimer(engine_started_);
  return missing;
}

void Session::StartConfiguration() {
  state().StylesReady = false;
  RunSaverTimer(false);
  std::optional<PictureError> missing;
  try {
    missing = StartEngineOverMissingPicture();
  } catch (...) {
    // After a failed build the dialog already shows the loaded settings.
    if (styles_.TakeDefaultsAfterFailedLoad()) {
      ShowStyleList();
      SettingsToDialog();
    }
    RunOptionsTimer(true);
    state().StylesReady = true;
    throw;
  }
  RunOptionsTimer(true);
  state().StylesReady = true;
  if (missing) {
    start_error_told_ = true;
    throw *missing;
  }
}

void Session::OpenOptionsOverSaver() {
  options_over_saver_ = true;
  RunSaverTimer(false);
  RunOptionsTimer(true);
}

bool Session::CloseOptionsOverSaver() {
  if (!options_over_saver_) return false;
  options_over_saver_ = false;
  try {
    if (molecules_freed_) {
      molecules_freed_ = false;
      engine_.RebuildScene();
    }
  } catch (const PictureError&) {
    RebuildAsFarAsPossible();
    RunTimersOfTheSaver();
    throw;
  } catch (...) {
    RunTimersOfTheSaver();
    throw;
  }
  RunTimersOfTheSaver();
  return true;
}

void Session::RunTimersOfTheSaver() {
  // As before Space: both timers make the saver's pace; OK stopped the dialog's.
  RunOptionsTimer(true);
  RunSaverTimer(true);
}

CloseSave Session::CloseSaver(SaverPolicy& policy) {
  policy.SaverClosing();
  RunSaverTimer(false);
  // Only what the run changed; after a failed load nothing counts as changed.
  return SaveStylesAtClose(styles_);
}

void Session::AnimationTick(ErrorView& errors) {
  tick_guard_.Run(errors, ErrorBoxWait(TickErrorPlace()), [this] { engine_.AnimateStep(); });
}

void Session::SettingsToDialog() {
  RunOptionsTimer(false);
  if (view_) {
    view_->SettingsToDialog(state().CurrentSettings, state().StyleTable[0].Flag(Field::PreviewOnStyleChange));
    ShowEnabling();
  }
  RunOptionsTimer(true);
}

void Session::DialogToSettings() {
  if (view_) view_->DialogToSettings(state().CurrentSettings);
}

void Session::ShowEnabling() {
  // The boxes as shown, which the settings in force follow only from OK or Apply.
  StyleRecord shown = state().CurrentSettings;
  view_->DialogToSettings(shown);
  view_->ShowEnabled(EnabledFor(shown.Flag(Field::RandomRadius), shown.Flag(Field::UseCustomImage)));
}

void Session::CheckSettings() const {
  const StyleRecord& s = engine_.state().CurrentSettings;
  if (s.Flag(Field::UseCustomImage) && s.Text(Field::CustomImagePath).empty())
    throw std::runtime_error(kNoPictureChosenText);
}

void Session::Ok() {
  RunOptionsTimer(false);
  try {
    DialogToSettings();
    CheckSettings();
    SaveStylesForUser();
  } catch (...) {
    // The dialog stays open over the scene it showed, still moving.
    RunOptionsTimer(true);
    throw;
  }
  // The scene is not rebuilt: the dialog closes.
  engine_.FreeMolecules();
  molecules_freed_ = true;
  if (view_) view_->CloseDialog(DialogEnd::Saved);
}

void Session::Apply() { RebuildSceneAndSaveStyles(); }

void Session::CloseOptions() {
  if (view_) view_->CloseDialog(DialogEnd::NothingSaved);
}

void Session::RebuildSceneAndSaveStyles() {
  RunOptionsTimer(false);
  try {
    DialogToSettings();
    // Nothing is rebuilt for settings refused here: the last good scene stays.
    CheckSettings();
    engine_.RebuildScene();
    molecules_freed_ = false;
    SaveStylesForUser();
    // A save over a file changed meanwhile takes in its styles.
    ShowStyleList();
  } catch (const PictureError&) {
    RebuildAsFarAsPossible();
    RunOptionsTimer(true);
    throw;
  } catch (...) {
    RunOptionsTimer(true);
    throw;
  }
  RunOptionsTimer(true);
}

void Session::SaveStylesForUser() {
  try {
    styles_.SaveStyles();
  } catch (...) {
    last_save_failed_ = true;
    throw;
  }
  last_save_failed_ = false;
}

int Session::ConfigurationStatus() const {
  if (!engine_started_ || start_error_told_) return 1;
  return last_save_failed_ ? kStylesNotSavedStatus : 0;
}

void Session::RebuildAsFarAsPossible() {
  molecules_freed_ = false;
  // The light is in; the background is as the failed picture left it.
  engine_.FreeMolecules();
  engine_.BuildMolecules();
}

void Session::ControlChanged(Field field) {
  if (view_ && ChangesEnabling(field)) ShowEnabling();
  if (ChangeMarksCustom(field)) MarkCustom();
}

bool Session::PictureChosen(const std::string& path) {
  if (FitsRecordText(path)) return true;
  if (view_) view_->ShowMessage(kPathTooLongText, kPathTooLongCaption);
  return false;
}

void Session::PreviewOnStyleChangeToggled(bool ticked) {
  state().StyleTable[0].Set(Field::PreviewOnStyleChange, ticked ? 1 : 0);
}

}  // namespace velmora
