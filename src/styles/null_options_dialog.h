#pragma once
// A dialog that is not there, for callers without one (the --snapshot command):
// InitEngine runs through it and nothing is shown, asked or kept.

#include "options_dialog_port.h"

namespace velmora {

class NullStyleList : public StyleListView {
 public:
  void Clear() override {}
  void Add(const std::string&) override {}
  void SetSelectedIndex(int) override {}
  int SelectedIndex() const override { return -1; }
  std::string Text() const override { return {}; }
  int Count() const override { return 0; }
};

class NullOptionsDialog : public OptionsDialogPort {
 public:
  StyleListView& StyleList() override { return list_; }
  void SettingsToDialog() override {}
  void DialogToSettings() override {}
  void SetTimerEnabled(bool) override {}
  bool PreviewOnStyleChangeTicked() const override { return false; }
  std::optional<std::string> AskStyleName(const std::string&, const std::string&) override { return std::nullopt; }
  void ShowMessage(const std::string&, const std::string&) override {}

 private:
  NullStyleList list_;
};

}  // namespace velmora
