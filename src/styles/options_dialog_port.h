#pragma once
// What the style operations need of the options dialog. The Qt dialog
// implements it; tests use a plain in-memory stand-in.

#include <optional>
#include <string>

namespace velmora {

// The style list (styleList): an editable drop-down.
class StyleListView {
 public:
  virtual ~StyleListView() = default;
  virtual void Clear() = 0;
  virtual void Add(const std::string& text) = 0;
  // Never raises the list's change event.
  virtual void SetSelectedIndex(int index) = 0;
  // -1 when no entry is selected (for instance after typing).
  virtual int SelectedIndex() const = 0;
  // The text in the list's edit field.
  virtual std::string Text() const = 0;
  virtual int Count() const = 0;
};

class OptionsDialogPort {
 public:
  virtual ~OptionsDialogPort() = default;
  virtual StyleListView& StyleList() = 0;
  // CurrentSettings and element 0's PreviewOnStyleChange into the controls
  // and back (the dialog's copy operations).
  virtual void SettingsToDialog() = 0;
  virtual void DialogToSettings() = 0;
  // The dialog's animationTimer, which drives the preview animation.
  virtual void SetTimerEnabled(bool enabled) = 0;
  // previewOnStyleChangeCheckBox, "Update preview when style is changed".
  virtual bool PreviewOnStyleChangeTicked() const = 0;
  // The modal name dialog; the entered text on OK, nothing on Cancel.
  virtual std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) = 0;
  // A modal message box with one OK button.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

}  // namespace velmora
