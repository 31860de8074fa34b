#pragma once
// An in-memory options dialog: controls that hold values the way the real ones do
// (track bars clamp, a list value naming no item shows no selection, boxes are on or
// off, the path keeps 255 characters) and that raise their change events when set.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine.h"
#include "options_dialog_port.h"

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

class FakeOptionsDialog : public OptionsDialogPort {
 public:
  explicit FakeOptionsDialog(Engine& engine) : engine_(engine) {}

  StyleListView& StyleList() override { return list; }

  void SettingsToDialog() override {
    ++settingsToDialogCalls;
    timerEnabled = false;
    const StyleRecord& s = engine_.state().CurrentSettings;
    for (Field f : kDialogFieldOrder) {
      if (Info(f).encoding == Encoding::Text256)
        SetPath(s.Text(f));
      else
        SetControl(f, s.Get(f));
    }
    SetPreviewBox(engine_.state().StyleTable[0].Flag(Field::PreviewOnStyleChange));
    timerEnabled = true;
  }

  void DialogToSettings() override {
    StyleRecord& s = engine_.state().CurrentSettings;
    for (Field f : kDialogFieldOrder) {
      if (Info(f).encoding == Encoding::Text256) {
        s.SetText(f, path);
      } else if (IsList(f)) {
        s.Set(f, controls.at(f) + 1);  // no selection (-1) stores 0
      } else {
        s.Set(f, controls.at(f));
      }
    }
    engine_.state().StyleTable[0].Set(Field::PreviewOnStyleChange, previewBox ? 1 : 0);
  }

  void SetTimerEnabled(bool enabled) override { timerEnabled = enabled; }
  bool PreviewOnStyleChangeTicked() const override { return previewBox; }

  std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) override {
    nameDialogs.emplace_back(title, prompt);
    return nameAnswer;
  }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    messages.emplace_back(text, caption);
  }

  // The user moves a settings control.
  void UserSets(Field f, std::int64_t value) { SetControl(f, value); }
  void UserTicksPreviewBox(bool ticked) { SetPreviewBox(ticked); }

  // What a settings control shows: a track bar's position, a list's item index, 0/1.
  std::int64_t Shown(Field f) const { return controls.at(f); }

  FakeStyleList list;
  std::map<Field, std::int64_t> controls;
  std::string path;
  bool previewBox = false;
  bool timerEnabled = false;
  int settingsToDialogCalls = 0;
  int settingsChangeEvents = 0;
  std::optional<std::string> nameAnswer;
  std::vector<std::pair<std::string, std::string>> nameDialogs;
  std::vector<std::pair<std::string, std::string>> messages;
  // Wired by the test to the store, as the real dialog wires its handlers.
  std::function<void()> onSettingsChange;
  std::function<void(bool)> onPreviewBox;

 private:
  static bool IsList(Field f) {
    return f == Field::BackgroundIndex || f == Field::Behavior || f == Field::BackgroundMotion;
  }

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
    // The "Select custom image" box only enables other controls.
    if (f == Field::UseCustomImage) return;
    ++settingsChangeEvents;
    if (onSettingsChange) onSettingsChange();
  }

  void SetPath(const std::string& text) {
    const std::string cut = text.substr(0, kTextCapacity);
    if (cut == path) return;
    path = cut;
    ++settingsChangeEvents;
    if (onSettingsChange) onSettingsChange();
  }

  void SetPreviewBox(bool ticked) {
    if (ticked == previewBox) return;
    previewBox = ticked;
    if (onPreviewBox) onPreviewBox(ticked);
  }

  Engine& engine_;
};

}  // namespace velmora::test
