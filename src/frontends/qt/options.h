#pragma once
// The options dialog TForm2: five sheets of settings, the live preview and the
// style list. It owns the styles store that works on it.

#include <QDialog>
#include <optional>
#include <string>

#include "animation_timer.h"
#include "field_bindings.h"
#include "options_dialog_port.h"
#include "styles_store.h"

class QCheckBox;
class QInputDialog;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace velmora {

class CameraSheet;
class ColorSelector;
class DynamicsSheet;
class EditableCombo;
class Engine;
class FlatButton;
class GeneralSheet;
class LightingSheet;
class PictureFileDialog;
class SceneViewer;
class StylesSheet;

class TForm2 : public QDialog, public OptionsDialogPort, public StyleListView {
  Q_OBJECT

 public:
  explicit TForm2(Engine& engine, QWidget* parent = nullptr);
  ~TForm2() override;

  StylesStore& Styles() { return styles_; }

  // OptionsDialogPort.
  StyleListView& StyleList() override { return *this; }
  void SettingsToDialog() override;
  void DialogToSettings() override;
  void SetTimerEnabled(bool enabled) override { Timer1.SetEnabled(enabled); }
  bool PreviewOnStyleChangeTicked() const override;
  std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;

  // StyleListView, over ComboBox4.
  void Clear() override;
  void Add(const std::string& text) override;
  void SetSelectedIndex(int index) override;
  int SelectedIndex() const override;
  std::string Text() const override;
  int Count() const override;

  QTabWidget* LMDPageControl1;
  GeneralSheet* LMDTabSheet1;
  DynamicsSheet* LMDTabSheet2;
  LightingSheet* LMDTabSheet3;
  CameraSheet* LMDTabSheet4;
  StylesSheet* LMDTabSheet5;
  SceneViewer* GLSceneViewer1;
  QPushButton* Button1;  // "OK"
  QPushButton* Button2;  // "Apply"
  AnimationTimer Timer1;  // the preview animation
  PictureFileDialog* OpenPictureDialog1 = nullptr;  // made at the first Browse
  QInputDialog* LMDInputDlg1;

  // The settings controls, as the sheets hold them.
  QSlider* const TrackBar1;
  QSlider* const TrackBar2;
  QSlider* const TrackBar3;
  QSlider* const TrackBar4;
  QSlider* const TrackBar5;
  QSlider* const TrackBar6;
  QSlider* const TrackBar7;
  QSlider* const TrackBar8;
  QSlider* const TrackBar9;
  QSlider* const TrackBar10;
  QCheckBox* const CheckBox1;
  QCheckBox* const CheckBox2;
  QCheckBox* const CheckBox3;
  QCheckBox* const CheckBox4;
  QCheckBox* const CheckBox5;
  QCheckBox* const CheckBox6;
  QCheckBox* const CheckBox7;
  QCheckBox* const CheckBox8;
  QCheckBox* const CheckBox9;
  EditableCombo* const ComboBox1;
  EditableCombo* const ComboBox2;
  EditableCombo* const ComboBox3;
  EditableCombo* const ComboBox4;
  ColorSelector* const ColorSelector1;
  ColorSelector* const ColorSelector2;
  QLineEdit* const Edit1;
  FlatButton* const LbButton4;
  QPushButton* const Button4;
  QPushButton* const Button5;

 private:
  // Connects a control's event to a handler that runs through the error handler.
  template <typename Sender, typename Signal>
  void Wire(Sender* sender, Signal signal, void (TForm2::*handler)());
  void BindFields();
  void WireHandlers();

  void LbButton1Click();
  void LbButton2Click();
  void LbButton4Click();
  void CheckBox3Click();
  void CheckBox6Click();
  void ComboBox4Change();
  void Button4Click();
  void Button5Click();
  void CheckBox9Click();

  Engine& engine_;
  StylesStore styles_;
  std::optional<FieldBindings> bindings_;  // made once the sheets are in the dialog
};

}  // namespace velmora
