#include "options.h"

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
#include "picture_file_dialog.h"
#include "record_text_validator.h"
#include "scene_viewer.h"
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

constexpr const char* kPathTooLongText =
    "This path is longer than 255 bytes, more than the settings can hold; the previous path is kept.";
constexpr const char* kPathTooLongCaption = "Path too long";

QPushButton* NewButton(const QString& text, const QRect& geometry, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(geometry);
  // Enter in a text field must not press OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TForm2::TForm2(Engine& engine, QWidget* parent)
    : QDialog(parent),
      LMDPageControl1(Named(new QTabWidget(this), "LMDPageControl1")),
      LMDTabSheet1(Named(new GeneralSheet, "LMDTabSheet1")),
      LMDTabSheet2(Named(new DynamicsSheet, "LMDTabSheet2")),
      LMDTabSheet3(Named(new LightingSheet, "LMDTabSheet3")),
      LMDTabSheet4(Named(new CameraSheet, "LMDTabSheet4")),
      LMDTabSheet5(Named(new StylesSheet, "LMDTabSheet5")),
      GLSceneViewer1(Named(new SceneViewer(engine.scene().GLScene1, *engine.scene().GLCamera1, this), "GLSceneViewer1")),
      Button1(Named(NewButton(QStringLiteral("OK"), kOkButton, this), "Button1")),
      Button2(Named(NewButton(QStringLiteral("Apply"), kApplyButton, this), "Button2")),
      Timer1(engine, this),
      LMDInputDlg1(Named(new QInputDialog(this), "LMDInputDlg1")),
      TrackBar1(LMDTabSheet3->TrackBar1),
      TrackBar2(LMDTabSheet2->TrackBar2),
      TrackBar3(LMDTabSheet2->TrackBar3),
      TrackBar4(LMDTabSheet1->TrackBar4),
      TrackBar5(LMDTabSheet1->TrackBar5),
      TrackBar6(LMDTabSheet1->TrackBar6),
      TrackBar7(LMDTabSheet2->TrackBar7),
      TrackBar8(LMDTabSheet3->TrackBar8),
      TrackBar9(LMDTabSheet4->TrackBar9),
      TrackBar10(LMDTabSheet4->TrackBar10),
      CheckBox1(LMDTabSheet3->CheckBox1),
      CheckBox2(LMDTabSheet3->CheckBox2),
      CheckBox3(LMDTabSheet1->CheckBox3),
      CheckBox4(LMDTabSheet1->CheckBox4),
      CheckBox5(LMDTabSheet1->CheckBox5),
      CheckBox6(LMDTabSheet1->CheckBox6),
      CheckBox7(LMDTabSheet2->CheckBox7),
      CheckBox8(LMDTabSheet4->CheckBox8),
      CheckBox9(LMDTabSheet5->CheckBox9),
      ComboBox1(LMDTabSheet1->ComboBox1),
      ComboBox2(LMDTabSheet2->ComboBox2),
      ComboBox3(LMDTabSheet2->ComboBox3),
      ComboBox4(LMDTabSheet5->ComboBox4),
      ColorSelector1(LMDTabSheet1->ColorSelector1),
      ColorSelector2(LMDTabSheet3->ColorSelector2),
      Edit1(LMDTabSheet1->Edit1),
      LbButton4(LMDTabSheet1->LbButton4),
      Button4(LMDTabSheet5->Button4),
      Button5(LMDTabSheet5->Button5),
      engine_(engine),
      styles_(engine, *this) {
  setWindowTitle(QStringLiteral("Velmora ScreenSaver options"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientSize);

  LMDPageControl1->setGeometry(kPageControl);
  LMDPageControl1->addTab(LMDTabSheet1, QStringLiteral("General"));
  LMDPageControl1->addTab(LMDTabSheet2, QStringLiteral("Dynamics"));
  LMDPageControl1->addTab(LMDTabSheet3, QStringLiteral("Lighting"));
  LMDPageControl1->addTab(LMDTabSheet4, QStringLiteral("Camera"));
  LMDPageControl1->addTab(LMDTabSheet5, QStringLiteral("Styles"));
  LMDPageControl1->setCurrentWidget(LMDTabSheet5);
  GLSceneViewer1->setGeometry(QRect(QPoint(kClientSize.width() - kViewerSize.width(), 0), kViewerSize));

  LMDInputDlg1->setInputMode(QInputDialog::TextInput);

  BindFields();
  WireHandlers();

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TForm2::~TForm2() = default;

void TForm2::BindFields() { bindings_.emplace(*this); }

template <typename Sender, typename Signal>
void TForm2::Wire(Sender* sender, Signal signal, void (TForm2::*handler)()) {
  connect(sender, signal, this, [this, handler] { RunHandler(this, [this, handler] { (this->*handler)(); }); });
}

void TForm2::WireHandlers() {
  Wire(Button1, &QPushButton::clicked, &TForm2::LbButton1Click);
  Wire(Button2, &QPushButton::clicked, &TForm2::LbButton2Click);
  Wire(LbButton4, &QPushButton::clicked, &TForm2::LbButton4Click);
  Wire(CheckBox3, &QCheckBox::toggled, &TForm2::CheckBox3Click);
  Wire(CheckBox6, &QCheckBox::toggled, &TForm2::CheckBox6Click);
  // Typing or pasting past the record's 255 bytes is refused by Edit1's
  // validator; say why where the user looks.
  connect(Edit1, &QLineEdit::inputRejected, this, [this] {
    QToolTip::showText(Edit1->mapToGlobal(QPoint(0, Edit1->height())), QString::fromLatin1(kPathTooLongText), Edit1);
  });
  // Every other change of a settings control only switches the style list to
  // "Custom"; choosing whether the custom picture is used does not.
  bindings_->OnChange(this, [this](Field field) {
    if (field != Field::UseCustomImage) RunHandler(this, [this] { styles_.MarkCustom(); });
  });
  Wire(ComboBox4, &EditableCombo::Change, &TForm2::ComboBox4Change);
  Wire(Button4, &QPushButton::clicked, &TForm2::Button4Click);
  Wire(Button5, &QPushButton::clicked, &TForm2::Button5Click);
  Wire(CheckBox9, &QCheckBox::toggled, &TForm2::CheckBox9Click);
}

void TForm2::SettingsToDialog() {
  Timer1.SetEnabled(false);
  const EngineState& state = engine_.state();
  bindings_->Show(state.CurrentSettings);
  CheckBox9->setChecked(state.StyleTable[0].Flag(Field::PreviewOnStyleChange));
  Timer1.SetEnabled(true);
}

void TForm2::DialogToSettings() {
  EngineState& state = engine_.state();
  bindings_->Store(state.CurrentSettings);
  state.StyleTable[0].Set(Field::PreviewOnStyleChange, CheckBox9->isChecked() ? 1 : 0);
}

bool TForm2::PreviewOnStyleChangeTicked() const { return CheckBox9->isChecked(); }

std::optional<std::string> TForm2::AskStyleName(const std::string& title, const std::string& prompt) {
  LMDInputDlg1->setWindowTitle(QString::fromStdString(title));
  LMDInputDlg1->setLabelText(QString::fromStdString(prompt));
  LMDInputDlg1->setTextValue(QString());
  if (LMDInputDlg1->exec() != QDialog::Accepted) return std::nullopt;
  return LMDInputDlg1->textValue().toStdString();
}

void TForm2::ShowMessage(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                  this);
  box.exec();
}

void TForm2::Clear() { ComboBox4->ClearItems(); }
void TForm2::Add(const std::string& text) { ComboBox4->AddItem(QString::fromStdString(text)); }
void TForm2::SetSelectedIndex(int index) { ComboBox4->SetItemIndex(index); }
int TForm2::SelectedIndex() const { return ComboBox4->ItemIndex(); }
std::string TForm2::Text() const { return ComboBox4->currentText().toStdString(); }
int TForm2::Count() const { return ComboBox4->count(); }

// The scene is not rebuilt: the dialog closes.
void TForm2::LbButton1Click() {
  Timer1.SetEnabled(false);
  engine_.FreeMolecules();
  DialogToSettings();
  styles_.SaveStyles();
  accept();
}

void TForm2::LbButton2Click() { styles_.RebuildSceneAndSaveStyles(); }

void TForm2::LbButton4Click() {
  // Made at the first Browse: a file dialog takes longer to build than the
  // rest of this form, and most runs never show it. Kept for the next Browse,
  // which starts in the folder of the last choice.
  if (!OpenPictureDialog1) OpenPictureDialog1 = Named(new PictureFileDialog(this), "OpenPictureDialog1");
  const std::optional<QString> path = OpenPictureDialog1->Execute();
  if (!path) return;
  if (!FitsRecordText(*path)) {
    ShowMessage(kPathTooLongText, kPathTooLongCaption);
    return;
  }
  Edit1->setText(*path);
}

void TForm2::CheckBox3Click() { TrackBar6->setEnabled(!CheckBox3->isChecked()); }

void TForm2::CheckBox6Click() {
  Edit1->setEnabled(CheckBox6->isChecked());
  ComboBox1->setEnabled(!CheckBox6->isChecked());
}

void TForm2::ComboBox4Change() { styles_.SelectStyle(); }
void TForm2::Button4Click() { styles_.SaveCurrentAsStyle(); }
void TForm2::Button5Click() { styles_.DeleteStyle(); }
void TForm2::CheckBox9Click() { styles_.PreviewOnStyleChangeToggled(CheckBox9->isChecked()); }

}  // namespace velmora
