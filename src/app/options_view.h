#pragma once
// What the session needs of an options dialog, on any system: the style list,
// the settings controls as a whole, the name prompt and a message box. The
// view only shows and reports; the session decides what a change means.

#include <optional>
#include <string>

#include "options_rules.h"
#include "style_record.h"

namespace velmora {

// The style list: an editable drop-down.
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

// How the dialog closes: after OK saved, or by its close box, Cancel or
// Escape, with nothing stored.
enum class DialogEnd { Saved, NothingSaved };

class OptionsView {
 public:
  virtual ~OptionsView() = default;
  virtual StyleListView& StyleList() = 0;
  // The settings into the controls, and the controls into settings. A control's
  // change event raised by the program reaches the session, which ignores it.
  virtual void SettingsToDialog(const StyleRecord& settings, bool previewOnStyleChange) = 0;
  virtual void DialogToSettings(StyleRecord& settings) const = 0;
  // Enables and disables the controls as the rules say.
  virtual void ShowEnabled(const EnabledControls& enabled) = 0;
  // The modal name prompt; the entered text (UTF-8) on OK, nothing on Cancel.
  virtual std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) = 0;
  // A modal message box with one OK button.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  // Closes the dialog: after a successful OK, or by the user's closing it.
  virtual void CloseDialog(DialogEnd end) = 0;
};

}  // namespace velmora
