#include "options_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QToolTip>

#include "camera_sheet.h"
#include "color_selector.h"
#include "dynamics_sheet.h"
#include "editable_combo.h"
#include "engine.h"
#include "error_handler.h"
#include "flat_button.h"
#include "general_sheet.h"
#include "lighting_sheet.h"
#include "options_rules.h"
#include "picture_file_dialog.h"
#include "scene_viewer.h"
#include "session.h"
#include "sheet_layout.h"
#include "styles_sheet.h"

namespace velmora {

namespace {

// Client area and regions, in pixels.
constexpr QSize kClientSize(792, 446);
constexpr QRect kPageControl(8, 8, 441, 369);
constexpr QSize kViewerSize(335, 446);
constexpr QRect kOkButton(16, 408, 89, 25);
constexpr QRect kApplyButton(112, 408, 89, 25);

QPushButton* NewButton(const QString& text, const QRect& geometry, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(geometry);
  // Enter in a text field must not press OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

OptionsDialog::OptionsDialog(Engine& engine, Session& session, QWidget* parent)
    : QDialog(parent),
      sheets(Named(new QTabWidget(this), "sheets")),
      generalSheet(Named(new GeneralSheet, "generalSheet")),
      dynamicsSheet(Named(new DynamicsSheet, "dynamicsSheet")),
      lightingSheet(Named(new LightingSheet, "lightingSheet")),
      cameraSheet(Named(new CameraSheet, "cameraSheet")),
      stylesSheet(Named(new StylesSheet, "stylesSheet")),
      sceneViewer(Named(new SceneViewer(engine.scene().graph, *engine.scene().camera, this), "sceneViewer")),
      okButton(Named(NewButton(QStringLiteral("OK"), kOkButton, this), "okButton")),
      applyButton(Named(NewButton(QStringLiteral("Apply"), kApplyButton, this), "applyButton")),
      styleNamePrompt(Named(new QInputDialog(this), "styleNamePrompt")),
      lightIntensitySlider(lightingSheet->lightIntensitySlider),
      moleculeCountSlider(dynamicsSheet->moleculeCountSlider),
      movingSpeedSlider(dynamicsSheet->movingSpeedSlider),
      atomsPerMoleculeSlider(generalSheet->atomsPerMoleculeSlider),
      moleculeSizeSlider(generalSheet->moleculeSizeSlider),
      atomRadiusSlider(generalSheet->atomRadiusSlider),
      backgroundSpeedSlider(dynamicsSheet->backgroundSpeedSlider),
      lightAttenuationSlider(lightingSheet->lightAttenuationSlider),
      cameraZSlider(cameraSheet->cameraZSlider),
      cameraUpdateFrequencySlider(cameraSheet->cameraUpdateFrequencySlider),
      lightAffectsBackgroundCheckBox(lightingSheet->lightAffectsBackgroundCheckBox),
      dynamicLightingCheckBox(lightingSheet->dynamicLightingCheckBox),
      randomRadiusCheckBox(generalSheet->randomRadiusCheckBox),
      randomColorCheckBox(generalSheet->randomColorCheckBox),
      distributeCheckBox(generalSheet->distributeCheckBox),
      useCustomImageCheckBox(generalSheet->useCustomImageCheckBox),
      backgroundFixedCheckBox(dynamicsSheet->backgroundFixedCheckBox),
      cameraTrackingCheckBox(cameraSheet->cameraTrackingCheckBox),
      previewOnStyleChangeCheckBox(stylesSheet->previewOnStyleChangeCheckBox),
      backgroundList(generalSheet->backgroundList),
      behaviorList(dynamicsSheet->behaviorList),
      backgroundMotionList(dynamicsSheet->backgroundMotionList),
      styleList(stylesSheet->styleList),
      atomColorSelector(generalSheet->atomColorSelector),
      lightColorSelector(lightingSheet->lightColorSelector),
      customImagePathEdit(generalSheet->customImagePathEdit),
      browseButton(generalSheet->browseButton),
      saveStyleButton(stylesSheet->saveStyleButton),
      deleteStyleButton(stylesSheet->deleteStyleButton),
      session_(session) {
  setWindowTitle(QStringLiteral("Velmora ScreenSaver options"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientSize);

  sheets->setGeometry(kPageControl);
  sheets->addTab(generalSheet, QStringLiteral("General"));
  sheets->addTab(dynamicsSheet, QStringLiteral("Dynamics"));
  sheets->addTab(lightingSheet, QStringLiteral("Lighting"));
  sheets->addTab(cameraSheet, QStringLiteral("Camera"));
  sheets->addTab(stylesSheet, QStringLiteral("Styles"));
  sheets->setCurrentWidget(stylesSheet);
  sceneViewer->setGeometry(QRect(QPoint(kClientSize.width() - kViewerSize.width(), 0), kViewerSize));

  styleNamePrompt->setInputMode(QInputDialog::TextInput);

  BindFields();
  WireHandlers();

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  session_.AttachOptions(this);
}

OptionsDialog::~OptionsDialog() { session_.AttachOptions(nullptr); }

void OptionsDialog::BindFields() {
  bindings_.emplace(FieldControls{
      {Field::MoleculeCount, moleculeCountSlider},
      {Field::MoleculeSize, moleculeSizeSlider},
      {Field::AtomsPerMolecule, atomsPerMoleculeSlider},
      {Field::AtomRadius, atomRadiusSlider},
      {Field::RandomRadius, randomRadiusCheckBox},
      {Field::RandomColor, randomColorCheckBox},
      {Field::AtomColor, atomColorSelector},
      {Field::Distribute, distributeCheckBox},
      {Field::BackgroundIndex, backgroundList},
      {Field::UseCustomImage, useCustomImageCheckBox},
      {Field::CustomImagePath, customImagePathEdit},
      {Field::MovingSpeed, movingSpeedSlider},
      {Field::Behavior, behaviorList},
      {Field::BackgroundFixed, backgroundFixedCheckBox},
      {Field::BackgroundMotion, backgroundMotionList},
      {Field::BackgroundSpeed, backgroundSpeedSlider},
      {Field::LightIntensity, lightIntensitySlider},
      {Field::LightAttenuation, lightAttenuationSlider},
      {Field::DynamicLighting, dynamicLightingCheckBox},
      {Field::LightColor, lightColorSelector},
      {Field::LightAffectsBackground, lightAffectsBackgroundCheckBox},
      {Field::CameraTracking, cameraTrackingCheckBox},
      {Field::CameraUpdateFrequency, cameraUpdateFrequencySlider},
      {Field::CameraZ, cameraZSlider},
  });
}

void OptionsDialog::WireHandlers() {
  const auto run = [this](auto act) { return [this, act] { RunHandler(this, act); }; };
  connect(okButton, &QPushButton::clicked, this, run([this] { session_.Ok(); }));
  connect(applyButton, &QPushButton::clicked, this, run([this] { session_.Apply(); }));
  connect(browseButton, &QPushButton::clicked, this, run([this] { BrowseClicked(); }));
  // Typing or pasting past the record's 255 bytes is refused by customImagePathEdit's
  // validator; say why where the user looks.
  connect(customImagePathEdit, &QLineEdit::inputRejected, this, [this] {
    QToolTip::showText(customImagePathEdit->mapToGlobal(QPoint(0, customImagePathEdit->height())), QString::fromLatin1(kPathTooLongText), customImagePathEdit);
  });
  bindings_->OnChange(this, [this](Field field) { RunHandler(this, [this, field] { session_.ControlChanged(field); }); });
  connect(styleList, &EditableCombo::Change, this, run([this] { session_.SelectStyle(); }));
  connect(saveStyleButton, &QPushButton::clicked, this, run([this] { session_.SaveCurrentAsStyle(); }));
  connect(deleteStyleButton, &QPushButton::clicked, this, run([this] { session_.DeleteStyle(); }));
  connect(previewOnStyleChangeCheckBox, &QCheckBox::toggled, this,
          run([this] { session_.PreviewOnStyleChangeToggled(previewOnStyleChangeCheckBox->isChecked()); }));
}

void OptionsDialog::SettingsToDialog(const StyleRecord& settings, bool previewOnStyleChange) {
  bindings_->Show(settings);
  previewOnStyleChangeCheckBox->setChecked(previewOnStyleChange);
}

void OptionsDialog::DialogToSettings(StyleRecord& settings) const { bindings_->Store(settings); }

void OptionsDialog::CloseDialog(DialogEnd end) {
  if (end == DialogEnd::Saved)
    accept();
  else
    QDialog::reject();
}

void OptionsDialog::reject() {
  RunHandler(this, [this] { session_.CloseOptions(); });
}

std::optional<std::string> OptionsDialog::AskStyleName(const std::string& title, const std::string& prompt) {
  styleNamePrompt->setWindowTitle(QString::fromStdString(title));
  styleNamePrompt->setLabelText(QString::fromStdString(prompt));
  styleNamePrompt->setTextValue(QString());
  if (styleNamePrompt->exec() != QDialog::Accepted) return std::nullopt;
  return styleNamePrompt->textValue().toStdString();
}

void OptionsDialog::ShowMessage(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                  this);
  box.exec();
}

void OptionsDialog::Clear() { styleList->ClearItems(); }
void OptionsDialog::Add(const std::string& text) { styleList->AddItem(QString::fromStdString(text)); }
void OptionsDialog::SetSelectedIndex(int index) { styleList->SetItemIndex(index); }
int OptionsDialog::SelectedIndex() const { return styleList->ItemIndex(); }
std::string OptionsDialog::Text() const { return styleList->currentText().toStdString(); }
int OptionsDialog::Count() const { return styleList->count(); }

void OptionsDialog::BrowseClicked() {
  // Made at the first Browse: a file dialog takes longer to build than the
  // rest of this form, and most runs never show it. Kept for the next Browse,
  // which starts in the folder of the last choice.
  if (!pictureFileDialog) pictureFileDialog = Named(new PictureFileDialog(this), "pictureFileDialog");
  const std::optional<QString> path = pictureFileDialog->Execute();
  if (!path) return;
  if (session_.PictureChosen(path->toStdString())) customImagePathEdit->setText(*path);
}

void OptionsDialog::ShowEnabled(const EnabledControls& enabled) {
  atomRadiusSlider->setEnabled(enabled.atomRadius);
  customImagePathEdit->setEnabled(enabled.customImagePath);
  backgroundList->setEnabled(enabled.backgroundList);
}

void RunConfiguration(OptionsDialog& dialog, Session& session) {
  RunHandler(nullptr, [&session] { session.StartConfiguration(); });
  dialog.exec();
}

}  // namespace velmora
