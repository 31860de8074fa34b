// The operations behind the dialog's "Styles" sheet. StylesReady keeps them from
// reacting to the control changes that the program makes itself.

#include <algorithm>
#include <iterator>
#include <string_view>

#include "record_text.h"
#include "session.h"

namespace velmora {

namespace {

constexpr const char* kNameTitle = "New style name:";
constexpr const char* kNamePrompt = "Your current settings will be saved as a new style";
constexpr const char* kFullText = "The style list is full: delete a style before saving a new one.";
constexpr const char* kFullCaption = "Style list full";
constexpr const char* kBlankNameText = "A style needs a name: type one that is not only blanks.";
constexpr const char* kBlankNameCaption = "No style name";
constexpr const char* kDeleteCustomText = "Can not delete built-in \"Custom\" style";
constexpr const char* kDeleteCustomCaption = "Sorry, this style can not be deleted";

// Nothing but white space: ASCII's, the no-break space and the ideographic space.
bool IsBlank(std::string_view text) {
  constexpr std::string_view kWideBlanks[] = {"\xC2\xA0", "\xE3\x80\x80"};
  while (!text.empty()) {
    if (std::string_view(" \t\n\r\v\f").find(text.front()) != std::string_view::npos) {
      text.remove_prefix(1);
      continue;
    }
    const auto wide = std::find_if(std::begin(kWideBlanks), std::end(kWideBlanks),
                                   [text](std::string_view blank) { return text.starts_with(blank); });
    if (wide == std::end(kWideBlanks)) return false;
    text.remove_prefix(wide->size());
  }
  return true;
}

}  // namespace

std::string Session::EntryText(int index) const {
  return index == 0 ? std::string(kCustomStyleText)
                    : engine_.state().StyleTable[static_cast<std::size_t>(index)].Text(Field::StyleName);
}

int Session::ChosenEntry() {
  StyleListView& list = view_->StyleList();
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

void Session::ShowStyleList() {
  if (!view_) return;
  FillStyleList();
  view_->StyleList().SetSelectedIndex(state().SelectedStyle);
}

void Session::FillStyleList() {
  if (!view_) return;
  EngineState& s = state();
  const StylesReadyPause pause(s);
  StyleListView& list = view_->StyleList();
  list.Clear();
  list.Add(kCustomStyleText);
  for (int k = 1; k < s.StyleCount; ++k) list.Add(EntryText(k));
}

void Session::SaveCurrentAsStyle() {
  if (!view_) return;
  EngineState& s = state();
  // The table has no room past element 255; the name dialog would only raise hopes.
  if (s.StyleCount >= kStyleTableSize) {
    view_->ShowMessage(kFullText, kFullCaption);
    return;
  }
  if (const std::optional<std::string> name = view_->AskStyleName(kNameTitle, kNamePrompt)) {
    // What is stored, once cut to the record: an entry without a visible name
    // could be neither told apart in the list nor picked by typing.
    const std::string stored = ToRecordText(*name);
    if (IsBlank(stored))
      view_->ShowMessage(kBlankNameText, kBlankNameCaption);
    else
      styles_.AddStyle(stored);
  }
  FillStyleList();
  view_->StyleList().SetSelectedIndex(s.StyleCount - 1);
}

void Session::SelectStyle() {
  EngineState& s = state();
  if (!view_ || !s.StylesReady) return;
  const StylesReadyPause pause(s);
  const int k = ChosenEntry();
  // Text that names no style: nothing to make current.
  if (k < 0) return;
  s.CurrentSettings = s.StyleTable[static_cast<std::size_t>(k)];
  s.StyleTable[0].Set(Field::SelectedStyleIndex, static_cast<std::uint8_t>(k));
  SettingsToDialog();
  s.SelectedStyle = k;
  if (s.StyleTable[0].Flag(Field::PreviewOnStyleChange)) RebuildSceneAndSaveStyles();
}

void Session::DeleteStyle() {
  if (!view_) return;
  const int k = ChosenEntry();
  if (k < 0) return;
  if (k == 0) {
    view_->ShowMessage(kDeleteCustomText, kDeleteCustomCaption);
    return;
  }
  styles_.RemoveStyle(k);
  FillStyleList();
  view_->StyleList().SetSelectedIndex(0);
  // The list shows "Custom", so that is the selection the next save stores.
  state().SelectedStyle = 0;
}

void Session::MarkCustom() {
  EngineState& s = state();
  if (!s.StylesReady) return;
  s.SelectedStyle = 0;
  if (view_) view_->StyleList().SetSelectedIndex(0);
  styles_.CopyIntoCustom(s.CurrentSettings);
  s.StyleTable[0].Set(Field::SelectedStyleIndex, 0);
}

}  // namespace velmora
