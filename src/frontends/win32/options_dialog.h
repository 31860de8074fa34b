#pragma once
// The options dialog OptionsDialog with native controls: a tab control with five sheets
// of settings, the live preview of the saver screen's scene, OK and Apply, and
// the style list. Its controls find the fields they edit through the record's
// field table (see options_resource.h).

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "message_timer.h"
#include "options_dialog_port.h"
#include "scene_window.h"

namespace velmora {

class Engine;
class StylesStore;

class OptionsDialog : public OptionsDialogPort, public StyleListView {
 public:
  static constexpr UINT kAnimationMs = 70;
  static constexpr int kSheets = 5;

  // Creates the dialog hidden. Throws when it or its preview cannot be made.
  explicit OptionsDialog(Engine& engine);
  ~OptionsDialog() override;
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;

  // The store whose operations the handlers call; set before the dialog is used.
  void Attach(StylesStore& store) { store_ = &store; }
  HWND hwnd() const { return hwnd_; }
  // Shows the dialog and runs its messages until it closes (OK or the close box).
  void ShowModal();

  // OptionsDialogPort.
  StyleListView& StyleList() override { return *this; }
  void SettingsToDialog() override;
  void DialogToSettings() override;
  void SetTimerEnabled(bool enabled) override { animationTimer.SetEnabled(enabled); }
  bool PreviewOnStyleChangeTicked() const override;
  std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;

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
  void ApplyEnabling();
  void MarkCustom();
  void PickColor(int id);
  void ChoosePicture();
  void OkClicked();
  void ApplyClicked();
  void Close();

  Engine& engine_;
  StylesStore* store_ = nullptr;
  HWND hwnd_ = nullptr;
  std::array<HWND, kSheets> sheets_{};
  std::unique_ptr<SceneWindow> sceneViewer;
  MessageTimer animationTimer;
  std::array<COLORREF, 16> custom_colors_{};
  bool open_ = false;
};

}  // namespace velmora
