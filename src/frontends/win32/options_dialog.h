#pragma once
// The options dialog OptionsDialog with native controls: a tab control with five sheets
// of settings, the live preview of the saver screen's scene, OK and Apply, and
// the style list. Its controls find the fields they edit through the dialog
// description and their resource ids (control_ids.h). It shows what the session asks and
// reports the user's acts to it; its animation timer is the session's.

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "options_view.h"
#include "record_fields.h"
#include "scene_window.h"

namespace velmora {

class Engine;
class Session;

class OptionsDialog : public OptionsView, public StyleListView {
 public:
  static constexpr int kSheets = 5;

  // Creates the dialog hidden and makes it the session's. Throws when it or its
  // preview cannot be made.
  OptionsDialog(Engine& engine, Session& session);
  ~OptionsDialog() override;
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Shows the dialog beside the windows already open; the caller's message loop
  // hands it its messages through TakeMessage.
  void Show();
  // Shows the dialog and runs its messages until it closes (OK or the close box).
  void ShowModal();
  // Runs each time the dialog has closed, however it closed.
  void OnClose(std::function<void()> closed) { on_close_ = std::move(closed); }
  // A message of the dialog's keyboard interface (Tab, Enter, access keys) is
  // handled here while the dialog is open; true when it was.
  bool TakeMessage(MSG& message);

  // OptionsView.
  StyleListView& StyleList() override { return *this; }
  void SettingsToDialog(const StyleRecord& settings, bool previewOnStyleChange) override;
  void DialogToSettings(StyleRecord& settings) const override;
  void ShowEnabled(const EnabledControls& enabled) override;
  std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void CloseDialog(DialogEnd) override { Close(); }

  // StyleListView, over styleList.
  void Clear() override;
  void Add(const std::string& text) override;
  void SetSelectedIndex(int index) override;
  int SelectedIndex() const override;
  std::string Text() const override;
  int Count() const override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool Command(int id, int code, HWND control);
  void InitControls();
  void ShowSheet(int index);
  HWND Control(int id) const;
  void PickColor(int id);
  void ChoosePicture();
  // The path box changed: text past the record's 255 bytes is refused.
  void PathEdited();
  // Typing or a choice in a settings list; the edit field shows the choice again when left.
  void ListEdited(Field field, int code);
  void Close();

  Session& session_;
  HWND hwnd_ = nullptr;
  std::array<HWND, kSheets> sheets_{};
  std::unique_ptr<SceneWindow> sceneViewer;
  std::array<COLORREF, 16> custom_colors_{};
  // Each settings list's choice: typed text keeps the last valid one (-1: none).
  std::map<Field, int> list_choice_;
  std::wstring accepted_path_;  // the path box's last text that fits the record
  bool setting_path_ = false;   // the program sets the path box's text
  bool open_ = false;
  std::function<void()> on_close_;
};

}  // namespace velmora
