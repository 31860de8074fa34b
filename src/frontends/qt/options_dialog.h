#pragma once
// The options dialog OptionsDialog: five sheets of settings, the live preview and the
// style list. It shows what the session asks and reports the user's acts to it.

#include <QDialog>
#include <optional>
#include <string>

#include "field_bindings.h"
#include "options_view.h"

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
class Session;
class SceneViewer;
class StylesSheet;

class OptionsDialog : public QDialog, public OptionsView, public StyleListView {
  Q_OBJECT

 public:
  // Becomes the session's dialog, its timer the session's options timer.
  OptionsDialog(Engine& engine, Session& session, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // OptionsView.
  StyleListView& StyleList() override { return *this; }
  void SettingsToDialog(const StyleRecord& settings, bool previewOnStyleChange) override;
  void DialogToSettings(StyleRecord& settings) const override;
  void ShowEnabled(const EnabledControls& enabled) override;
  std::optional<std::string> AskStyleName(const std::string& title, const std::string& prompt) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void CloseDialog(DialogEnd end) override;

  // StyleListView, over styleList.
  void Clear() override;
  void Add(const std::string& text) override;
  void SetSelectedIndex(int index) override;
  int SelectedIndex() const override;
  std::string Text() const override;
  int Count() const override;

  QTabWidget* sheets;
  GeneralSheet* generalSheet;
  DynamicsSheet* dynamicsSheet;
  LightingSheet* lightingSheet;
  CameraSheet* cameraSheet;
  StylesSheet* stylesSheet;
  SceneViewer* sceneViewer;
  QPushButton* okButton;  // "OK"
  QPushButton* applyButton;  // "Apply"
  PictureFileDialog* pictureFileDialog = nullptr;  // made at the first Browse
  QInputDialog* styleNamePrompt;

  // The settings controls, as the sheets hold them.
  QSlider* const lightIntensitySlider;
  QSlider* const moleculeCountSlider;
  QSlider* const movingSpeedSlider;
  QSlider* const atomsPerMoleculeSlider;
  QSlider* const moleculeSizeSlider;
  QSlider* const atomRadiusSlider;
  QSlider* const backgroundSpeedSlider;
  QSlider* const lightAttenuationSlider;
  QSlider* const cameraZSlider;
  QSlider* const cameraUpdateFrequencySlider;
  QCheckBox* const lightAffectsBackgroundCheckBox;
  QCheckBox* const dynamicLightingCheckBox;
  QCheckBox* const randomRadiusCheckBox;
  QCheckBox* const randomColorCheckBox;
  QCheckBox* const distributeCheckBox;
  QCheckBox* const useCustomImageCheckBox;
  QCheckBox* const backgroundFixedCheckBox;
  QCheckBox* const cameraTrackingCheckBox;
  QCheckBox* const previewOnStyleChangeCheckBox;
  EditableCombo* const backgroundList;
  EditableCombo* const behaviorList;
  EditableCombo* const backgroundMotionList;
  EditableCombo* const styleList;
  ColorSelector* const atomColorSelector;
  ColorSelector* const lightColorSelector;
  QLineEdit* const customImagePathEdit;
  FlatButton* const browseButton;
  QPushButton* const saveStyleButton;
  QPushButton* const deleteStyleButton;

 private:
  // Binds every settings field to the sheets' control that edits it.
  void BindFields();
  // Connects each control's event to its handler, run through the error handler.
  void WireHandlers();

  // The close box, Cancel and Escape: the session's close.
  void reject() override;
  void BrowseClicked();

  Session& session_;
  std::optional<FieldBindings> bindings_;  // made once the sheets are in the dialog
};

// The configuration path: the engine started under the dialog, which is then
// shown modally, also when the start failed (after its message); the program
// ends once the dialog closes, with the session's ConfigurationStatus.
void RunConfiguration(OptionsDialog& dialog, Session& session);

}  // namespace velmora
