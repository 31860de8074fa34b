#pragma once
// One run of the program, whatever the system: the engine start, when the
// styles file is read and written, OK, Apply and the close box, the style
// list's operations, and which animation timers run. The front ends report
// input to it and show what it asks for; a run without an options dialog
// (saver, host runs, headless commands) has no OptionsView at all.

#include <functional>
#include <optional>
#include <string>

#include "close_save.h"
#include "engine.h"
#include "error_report.h"
#include "options_view.h"
#include "styles_store.h"
#include "timer_view.h"

namespace velmora {

class SaverPolicy;

class Session {
 public:
  Session(Engine& engine, StylesStore& styles);

  // The options dialog's timer, which also runs where no dialog is shown (saver
  // and preview modes, host runs): beside the saver's it makes the saver's pace.
  // A new timer takes over whether the old one ran.
  void SetOptionsTimer(TimerView* timer);
  // The saver screen's timer; none in configuration mode.
  void SetSaverTimer(TimerView* timer);
  // The dialog, when one is made; it is filled at once if the settings are in.
  void AttachOptions(OptionsView* view);
  bool OptionsTimerRunning() const { return options_timer_running_; }

  // The engine started: settings in, light and scene built. Not a re-entrancy guard.
  bool EngineStarted() const { return engine_started_; }

  // Runs once the settings are loaded, before anything is built from them, to
  // change them for this run alone; false stops the start there.
  using SettingsAdjustment = std::function<bool()>;
  // The engine start (InitEngine): the styles file or the first-run defaults,
  // the style list and the controls, the light and the scene. An error ends it
  // and passes on, the options timer running once the controls were filled.
  void StartEngine(const SettingsAdjustment& adjust = {});
  // StartEngine, but a saved picture that is missing leaves no empty scene:
  // the engine starts on the style's built-in background (its BackgroundIndex),
  // molecules and all, for this run alone, and the picture's error is returned
  // to be told. Any other error passes on as from StartEngine.
  std::optional<PictureError> StartEngineOverMissingPicture(const SettingsAdjustment& adjust = {});

  // The status a configuration run ends with once its dialog closed: 0, or
  // 1 when the engine could not start or started over a missing picture, or
  // kStylesNotSavedStatus when the last save that OK, Apply or a style choice
  // made failed (each error was shown; in the last case the user's settings
  // are not in the file).
  int ConfigurationStatus() const;

  // The saver screen is shown: its timer runs once the engine has started.
  // Nobody is there to answer a box: a missing picture's error is returned,
  // for the log, over the scene on the built-in background.
  std::optional<PictureError> ShowSaver(const SettingsAdjustment& adjust = {});
  // Configuration mode, before the dialog is shown modally: the start under the
  // dialog's timer alone. The dialog opens whether it worked or not (it is where
  // a bad picture is mended): after a failed load it shows the first-run
  // defaults, and the styles file is never written over. The error passes on;
  // for a missing picture, once the scene is built on the built-in background.
  void StartConfiguration();
  // Space over the preview: the saver screen stands still, the dialog animates.
  void OpenOptionsOverSaver();
  // The dialog over the saver screen closed (OK, Cancel or its close box): the
  // screen shows the scene again, built from the settings in force (after OK,
  // those just saved), and moves on. True when the front end is to show the
  // scene again; false when no dialog was open over the saver screen. An error
  // passes on once the scene is built as far as it goes and moves on: the front
  // end shows it then too.
  bool CloseOptionsOverSaver();
  // The saver screen closes, whatever closed it: the policy lets the cursor
  // and its poll go, the screen's timer stops, and what the run changed is
  // saved, unless the file could not be read (then it keeps what it holds). A
  // failed save is returned, to be told once the saver's windows are gone.
  CloseSave CloseSaver(SaverPolicy& policy);
  // One tick of either timer, under the ticks' one error guard: an error is
  // shown through the view that runs the timer (the first only), over the
  // saver's screen while there is one, else over the dialog.
  void AnimationTick(ErrorView& errors);
  ErrorPlace TickErrorPlace() const { return saver_timer_ ? ErrorPlace::SaverScreen : ErrorPlace::OptionsDialog; }
  // A screen made after the start (host runs): its timer runs when the engine started.
  void AnimateSaverIfStarted() { RunSaverTimer(engine_started_); }

  // The dialog's buttons. OK stores the controls, saves and closes the dialog;
  // Apply also rebuilds the scene. After a failure the preview goes on moving
  // with the scene as far as it was built, and the error passes on.
  void Ok();
  void Apply();
  // The dialog's close box, Cancel or Escape: the dialog closes, and nothing
  // in its controls is stored or saved.
  void CloseOptions();
  // A settings control changed (by the user, or by the program while it fills
  // the dialog): it may mark the style "Custom" and change which controls are
  // enabled.
  void ControlChanged(Field field);
  // "Update preview when style is changed" ticked or cleared: kept in the
  // record at once, where a style choice reads it.
  void PreviewOnStyleChangeToggled(bool ticked);
  // A picture file chosen with "Browse": true when the path box is to take
  // it; a path the record cannot hold is refused with a message.
  bool PictureChosen(const std::string& path);

  // The style list.
  void SaveCurrentAsStyle();
  void SelectStyle();
  void DeleteStyle();
  void MarkCustom();

 private:
  EngineState& state() { return engine_.state(); }
  void RunOptionsTimer(bool running);
  void RunSaverTimer(bool running);
  void RunTimersOfTheSaver();
  void FillStyleList();
  void ShowStyleList();
  void SettingsToDialog();
  void DialogToSettings();
  // The controls' enabling, from the boxes as the dialog shows them.
  void ShowEnabling();
  // Refuses settings that cannot be built for a reason the user should be told plainly.
  void CheckSettings() const;
  // Apply's sequence, also a style choice's with the preview box ticked.
  void RebuildSceneAndSaveStyles();
  // SaveStyles, remembering whether it failed.
  void SaveStylesForUser();
  // The new settings' light and molecules, when only their picture failed.
  void RebuildAsFarAsPossible();
  int ChosenEntry();
  std::string EntryText(int index) const;

  Engine& engine_;
  StylesStore& styles_;
  OptionsView* view_ = nullptr;
  TimerView* options_timer_ = nullptr;
  TimerView* saver_timer_ = nullptr;
  bool options_timer_running_ = false;
  bool saver_timer_running_ = false;
  bool engine_started_ = false;
  bool last_save_failed_ = false;
  bool start_error_told_ = false;  // the configuration's start ran on over a missing picture
  bool options_over_saver_ = false;
  TickGuard tick_guard_;
  bool molecules_freed_ = false;  // by OK, until the scene is built again
};

}  // namespace velmora
