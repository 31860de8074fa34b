// InitEngine: the engine start sequence of the saver screen and the configuration path.

#include "styles_store.h"

namespace velmora {

void StylesStore::StartWithoutFile() {
  EngineState& s = state();
  table_read_ = true;
  engine_.SetDefaultSettings();
  s.SelectedStyle = 0;
  // "Update preview when style is changed" starts ticked; element 0 holds the box.
  s.StyleTable[0].Set(Field::PreviewOnStyleChange, 1);
  FillStyleList();
  dialog_.StyleList().SetSelectedIndex(0);
}

void StylesStore::InitEngine(const SettingsAdjustment& adjust) {
  StylesReadyPause pause(state());
  pause.ResumeAs(false);
  if (SettingsFileExists(StylesFileToLoad())) {
    LoadStyles();
  } else {
    StartWithoutFile();
    Remember(std::nullopt);
  }
  if (adjust) {
    if (!adjust()) return;
    // Settings changed for this run alone are no change to save.
    table_seen_ = TableToSave();
  }
  engine_.RebuildScene([this] { dialog_.SettingsToDialog(); });
  pause.ResumeAs(true);
}

void StylesStore::ShowAfterFailedStart() {
  if (table_read_) return;
  StartWithoutFile();
  // The defaults are this run's alone: the unread file must not be replaced by them.
  table_read_ = false;
  dialog_.SettingsToDialog();
}

}  // namespace velmora
