#pragma once
// In-memory views of the session. The options dialog's controls hold values the
// way the real ones do (track bars clamp, a list value naming no item shows no
// selection, boxes are on or off, the path keeps 255 characters) and raise their
// change events when set; the timers only record whether they run; the error
// boxes are written down.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialog_controls.h"
#include "error_report.h"
#include "options_view.h"
#include "record_fields.h"
#include "timer_view.h"

namespace velmora::test {

class FakeStyleList : public StyleListView {
 public:
  void Clear() override {
    entries.clear();
    selected = -1;
  }
  void Add(const std::string& text) override { entries.push_back(text); }
  void SetSelectedIndex(int index) override { selected = index >= 0 && index < Count() ? index : -1; }
  int SelectedIndex() const override { return selected; }
  std::string Text() const override { return selected >= 0 ? entries[static_cast<std::size_t>(selected)] : typed; }
  int Count() const override { return static_cast<int>(entries.size()); }

  // The user's acts, which raise the change event.
  void Choose(int index) {
    selected = index;
    if (onChange) onChange();
  }
  void Type(const std::string& text) {
    selected = -1;
    typed = text;
    if (onChange) onChange();
  }

  std::string SelectedText() const { return selected >= 0 ? entries[static_cast<std::size_t>(selected)] : "<none>"; }

  std::vector<std::string> entries;
  int selected = -1;
  std::string typed;
  std::function<void()> onChange;
};

class FakeTimer : public TimerView {
 public:
  void SetRunning(bool on) override {
    if (on != running) ++switches;
    running = on;
  }
  bool running = false;
  int switches = 0;
};

class FakeErrorBoxes : public ErrorView {
 public:
  void ShowError(const std::string& text, BoxWait wait) override { shown.emplace_back(text, wait); }
  std::vector<std::pair<std::string, BoxWait>> shown;
};

class FakeOptionsDialog : public OptionsView {
 public:
  // Every control is there from the start, as the real ones are: empty.
  FakeOptionsDialog() {
    for (Field f : kDialogFieldOrder)
      if (Info(f).encoding != Encoding::Text256) controls[f] = IsList(f) ? -1 : 0;
  }

  StyleListView& StyleList() override { return list; }

  void SettingsToDialog(const StyleRecord& s, bool previewOnStyleChange) override {
    ++settingsToDialogCalls;
    for (Field f : kDialogFieldOrder) {
      if (Info(f).encoding == Encoding::Text256)
        SetPath(s.Text(f));
      else
        SetControl(f, s.Get(f));
    }
    SetPreviewBox(previewOnStyleChange);
  }

  void DialogToSettings(StyleRecord& s) const override {
    for (Field f : kDialogFieldOrder) {
      if (Info(f).encoding == Encoding::Text256) {
        s.SetText(f, path);
      } else if (IsList(f)) {
        s.Set(f, controls.at(f) + 1);  // no selection (-1) stores 0
      } else {
        s.Set(f, controls.at(f));
      }
    }
  }

  void ShowEnabled(const EnabledControls& shown) override { enabled = shown; }

  std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) override {
    nameDialogs.emplace_back(title, prompt);
    return nameAnswer;
  }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    messages.emplace_back(text, caption);
  }
  void CloseDialog(DialogEnd end) override { closed = end; }

  // The user moves a settings control.
  void UserSets(Field f, std::int64_t value) { SetControl(f, value); }
  void UserTicksPreviewBox(bool ticked) { SetPreviewBox(ticked); }

  // What a settings control shows: a track bar's position, a list's item index, 0/1.
  std::int64_t Shown(Field f) const { return controls.at(f); }

  FakeStyleList list;
  std::map<Field, std::int64_t> controls;
  std::string path;
  bool previewBox = false;
  std::optional<EnabledControls> enabled;  // as last shown
  std::optional<DialogEnd> closed;
  int settingsToDialogCalls = 0;
  int settingsChangeEvents = 0;
  std::optional<std::string> nameAnswer;
  std::vector<std::pair<std::string, std::string>> nameDialogs;
  std::vector<std::pair<std::string, std::string>> messages;
  // Wired by the test to the session, as the real dialog wires its handlers.
  std::function<void(Field)> onSettingsChange;
  std::function<void(bool)> onPreviewBox;

 private:
  static bool IsList(Field f) { return ControlKind(f) == Control::ComboBox; }

  // Value in the control's own terms; raises the change event only on a change.
  void SetControl(Field f, std::int64_t value) {
    const FieldInfo& info = Info(f);
    std::int64_t shown = value;
    if (IsList(f))
      shown = value >= info.min && value <= info.max ? value - 1 : -1;
    else if (info.encoding == Encoding::Flag)
      shown = value != 0 ? 1 : 0;
    else if (info.encoding == Encoding::Int32)
      shown = std::clamp(value, info.min, info.max);
    const auto it = controls.find(f);
    if (it != controls.end() && it->second == shown) return;
    controls[f] = shown;
    ++settingsChangeEvents;
    if (onSettingsChange) onSettingsChange(f);
  }

  void SetPath(const std::string& text) {
    const std::string cut = text.substr(0, kTextCapacity);
    if (cut == path) return;
    path = cut;
    ++settingsChangeEvents;
    if (onSettingsChange) onSettingsChange(Field::CustomImagePath);
  }

  void SetPreviewBox(bool ticked) {
    if (ticked == previewBox) return;
    previewBox = ticked;
    if (onPreviewBox) onPreviewBox(ticked);
  }
};

}  // namespace velmora::test
