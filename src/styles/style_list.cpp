// The operations behind the dialog's "Styles" sheet. StylesReady keeps them from
// reacting to the control changes that the program makes itself.

#include <algorithm>

#include "styles_store.h"

namespace velmora {

namespace {

constexpr const char* kNameTitle = "New style name:";
constexpr const char* kNamePrompt = "Your current settings will be saved as a new style";
constexpr const char* kFullText = "The style list is full: delete a style before saving a new one.";
constexpr const char* kFullCaption = "Style list full";
constexpr const char* kDeleteCustomText = "Can not delete built-in \"Custom\" style";
constexpr const char* kDeleteCustomCaption = "Sorry, this style can not be deleted";

}  // namespace

std::string StylesStore::EntryText(int index) const {
  return index == 0 ? std::string(kCustomStyleText)
                    : engine_.state().StyleTable[static_cast<std::size_t>(index)].Text(Field::StyleName);
}

int StylesStore::ChosenEntry() {
  StyleListView& list = dialog_.StyleList();
  const int count = state().StyleCount;
  const int selected = list.SelectedIndex();
  if (selected >= 0) return selected < count ? selected : -1;
  // Typed text picks the first entry that reads the same.
  const std::string typed = list.Text();
  for (int i = 0; i < count; ++i) {
    if (EntryText(i) == typed) {
      list.SetSelectedIndex(i);
      return i;
    }
  }
  return -1;
}

void StylesStore::FillStyleList() {
  EngineState& s = state();
  const StylesReadyPause pause(s);
  StyleListView& list = dialog_.StyleList();
  list.Clear();
  list.Add(kCustomStyleText);
  for (int k = 1; k < s.StyleCount; ++k) list.Add(EntryText(k));
}

void StylesStore::SaveCurrentAsStyle() {
  EngineState& s = state();
  // The table has no room past element 255; the name dialog would only raise hopes.
  if (s.StyleCount >= kStyleTableSize) {
    dialog_.ShowMessage(kFullText, kFullCaption);
    return;
  }
  if (const std::optional<std::string> name = dialog_.AskStyleName(kNameTitle, kNamePrompt)) {
    StyleRecord& added = s.StyleTable[static_cast<std::size_t>(s.StyleCount)];
    added = s.CurrentSettings;
    added.SetText(Field::StyleName, *name);  // cut to 255 characters
    ++s.StyleCount;
  }
  FillStyleList();
  dialog_.StyleList().SetSelectedIndex(s.StyleCount - 1);
}

void StylesStore::SelectStyle() {
  EngineState& s = state();
  if (!s.StylesReady) return;
  const StylesReadyPause pause(s);
  const int k = ChosenEntry();
  // Text that names no style: nothing to make current.
  if (k < 0) return;
  s.CurrentSettings = s.StyleTable[static_cast<std::size_t>(k)];
  s.StyleTable[0].Set(Field::SelectedStyleIndex, static_cast<std::uint8_t>(k));
  dialog_.SettingsToDialog();
  s.SelectedStyle = k;
  if (dialog_.PreviewOnStyleChangeTicked()) RebuildPreview();
}

void StylesStore::DeleteStyle() {
  EngineState& s = state();
  const int k = ChosenEntry();
  if (k < 0) return;
  if (k == 0) {
    dialog_.ShowMessage(kDeleteCustomText, kDeleteCustomCaption);
    return;
  }
  for (int i = k; i <= s.StyleCount - 2; ++i)
    s.StyleTable[static_cast<std::size_t>(i)] = s.StyleTable[static_cast<std::size_t>(i + 1)];
  --s.StyleCount;
  FillStyleList();
  dialog_.StyleList().SetSelectedIndex(0);
  // The list shows "Custom", so that is the selection the next save stores.
  s.SelectedStyle = 0;
}

void StylesStore::MarkCustom() {
  EngineState& s = state();
  if (!s.StylesReady) return;
  s.SelectedStyle = 0;
  dialog_.StyleList().SetSelectedIndex(0);
  CopyIntoCustom(s.CurrentSettings);
  s.StyleTable[0].Set(Field::SelectedStyleIndex, 0);
}

void StylesStore::RebuildPreview() { RebuildSceneAndSaveStyles(); }

void StylesStore::RebuildSceneAndSaveStyles() {
  dialog_.SetTimerEnabled(false);
  engine_.RebuildScene([this] { dialog_.DialogToSettings(); });
  SaveStyles();
  dialog_.SetTimerEnabled(true);
}

void StylesStore::PreviewOnStyleChangeToggled(bool ticked) {
  state().StyleTable[0].Set(Field::PreviewOnStyleChange, ticked ? 1 : 0);
}

}  // namespace velmora
