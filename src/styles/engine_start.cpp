// InitEngine: the engine start sequence of the saver screen and the configuration path.

#include "styles_store.h"

namespace velmora {

void StylesStore::StartWithoutFile() {
  EngineState& s = state();
  engine_.SetDefaultSettings();
  s.SelectedStyle = 0;
  // "Update preview when style is changed" starts ticked; element 0 holds the box.
  s.StyleTable[0].Set(Field::PreviewOnStyleChange, 1);
  FillStyleList();
  dialog_.StyleList().SetSelectedIndex(0);
}

void StylesStore::InitEngine(const SettingsAdjustment& adjust) {
  state().StylesReady = false;
  if (SettingsFileExists(StylesFileToLoad()))
    LoadStyles();
  else
    StartWithoutFile();
  if (adjust && !adjust()) return;
  engine_.FreeMolecules();
  dialog_.SettingsToDialog();
  engine_.ApplyLighting();
  engine_.BuildScene();
  state().StylesReady = true;
}

}  // namespace velmora
