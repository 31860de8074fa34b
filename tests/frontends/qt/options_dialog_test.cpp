// The options dialog driven as a user drives it: sheets, controls, OK, Apply,
// the close box, Browse and the style list.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

#include "color_selector.h"
#include "editable_combo.h"
#include "flat_button.h"
#include "program_icon.h"
#include "scene_viewer.h"
#include "screens_fixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

enum class Action { Slide, Click, Choose, Type, Colour };

void ClickBox(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

// Custom, A with 60 molecules and B with 40, A selected, the preview box as given.
std::vector<StyleRecord> ThreeStyles(bool previewTicked) {
  StyleRecord custom = Style("", 120);
  custom.SetByte(592, 1);
  custom.SetByte(593, previewTicked ? 1 : 0);
  return {custom, Style("A", 60), Style("B", 40)};
}

QString Message(QWidget* box) { return qobject_cast<QMessageBox*>(box)->text(); }

}  // namespace

Q_DECLARE_METATYPE(Action)

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void layoutOfTheDialog();
  void previewShowsBesideTheControls();
  void opensOnStylesSheet();
  void sheetTexts_data();
  void sheetTexts();
  void trackBarRanges_data();
  void trackBarRanges();
  void listItems_data();
  void listItems();

  void settingControlMarksCustom_data();
  void settingControlMarksCustom();
  void selectCustomImageOnlyTogglesEnabling();
  void randomDisablesRadius();
  void previewBoxMarksNothing();

  void applyRebuildsAndWrites();
  void okWritesAndCloses();
  void closeBoxWritesNothing();
  void applyThenCloseBoxKeepsApplied();
  void failedSaveInOkKeepsDialogOpen();
  void unloadablePictureInApply();

  void storedValuesAreClamped_data();
  void storedValuesAreClamped();
  void longPathIsCut_data();
  void longPathIsCut();
  void longPathIsRefusedWhenTyped();
  void longPathIsRefusedWhenChosen();
  void typedListTextKeepsTheChoice_data();
  void typedListTextKeepsTheChoice();
  void settingsToDialogFollowsEnablingRules();

  void choosingStyle_data();
  void choosingStyle();
  void saveAsStyle_data();
  void saveAsStyle();
  void deleteStyle();
  void deleteCustomIsRefused();

  void browse_data();
  void browse();
  void enterInAListOrBoxPressesNoButton_data();
  void enterInAListOrBoxPressesNoButton();
  void programIconIsDrawn();
  void colourSelectorFiresOnUsersChangeOnly();

 private:
  // The configuration path without its modal loop: the engine started, the dialog shown.
  void Start(const std::vector<StyleRecord>& file = {});

  std::unique_ptr<Screens> s_;
};

void OptionsDialogTest::init() { s_ = std::make_unique<Screens>(); }

void OptionsDialogTest::cleanup() { s_.reset(); }

void OptionsDialogTest::Start(const std::vector<StyleRecord>& file) {
  if (!file.empty()) WriteStylesFile(s_->config.StylesFile(), file);
  s_->session.StartEngine();
  s_->optionsDialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&s_->optionsDialog));
}

void OptionsDialogTest::layoutOfTheDialog() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(f.windowTitle(), QStringLiteral("Velmora ScreenSaver options"));
  QCOMPARE(f.size(), QSize(792, 446));
  QCOMPARE(f.minimumSize(), f.maximumSize());
  QVERIFY(!(f.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);
  QCOMPARE(f.sheets->geometry(), QRect(8, 8, 441, 369));
  QCOMPARE(f.okButton->text(), QStringLiteral("OK"));
  QCOMPARE(f.okButton->geometry(), QRect(16, 408, 89, 25));
  QCOMPARE(f.applyButton->text(), QStringLiteral("Apply"));
  QCOMPARE(f.applyButton->geometry(), QRect(112, 408, 89, 25));
  QCOMPARE(f.sceneViewer->geometry(), QRect(457, 0, 335, 446));
}

// On the screen itself: the preview shows the scene's picture in its place, and
// the controls beside it show as they draw themselves.
void OptionsDialogTest::previewShowsBesideTheControls() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  s_->optionsTimer.SetEnabled(false);
  QTest::qWait(200);  // the frames asked for before are drawn
  const QImage picture = f.sceneViewer->Picture();
  if (!f.sceneViewer->HasContext()) QSKIP("needs an OpenGL context, and none could be made here");
  QTRY_COMPARE(DifferingPixels(ShownOnScreen(*f.sceneViewer), picture), 0);
  for (QWidget* control : std::initializer_list<QWidget*>{f.sheets, f.okButton, f.applyButton})
    QTRY_COMPARE(DifferingPixels(ShownOnScreen(*control), control->grab().toImage()), 0);
}

void OptionsDialogTest::opensOnStylesSheet() {
  Start();
  QTabWidget* pages = s_->optionsDialog.sheets;
  const QStringList expected{"General", "Dynamics", "Lighting", "Camera", "Styles"};
  QCOMPARE(pages->count(), expected.size());
  for (int i = 0; i < pages->count(); ++i) QCOMPARE(pages->tabText(i), expected[i]);
  QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("Styles"));
}

void OptionsDialogTest::sheetTexts_data() {
  QTest::addColumn<int>("sheet");
  QTest::addColumn<QStringList>("groups");
  QTest::addColumn<QStringList>("labels");
  QTest::newRow("General") << 0 << QStringList{"Molecule", "Atoms", "Background"}
                           << QStringList{"Size", "Number of atoms", "Radius", "Color", "Background image"};
  QTest::newRow("Dynamics") << 1 << QStringList{"Molecules", "Background"}
                            << QStringList{"Number of molecular species", "Moving speed", "Behavior",
                                           "Background movement type:", "Background movement speed:"};
  QTest::newRow("Lighting") << 2 << QStringList{"Intensity", "Color"}
                            << QStringList{"Intesity", "Attenuation", "Light color"};
  QTest::newRow("Camera") << 3 << QStringList{"Camera tracking", "Camera properties"}
                          << QStringList{"Update frequency", "Z-Position"};
  QTest::newRow("Styles") << 4 << QStringList{"Screensaver style"} << QStringList{};
}

void OptionsDialogTest::sheetTexts() {
  QFETCH(int, sheet);
  QFETCH(QStringList, groups);
  QFETCH(QStringList, labels);
  QWidget* page = s_->optionsDialog.sheets->widget(sheet);
  QStringList foundGroups;
  for (const QGroupBox* g : page->findChildren<QGroupBox*>()) foundGroups << g->title();
  QCOMPARE(foundGroups, groups);
  QStringList foundLabels;
  for (const QLabel* l : page->findChildren<QLabel*>()) foundLabels << l->text();
  QCOMPARE(foundLabels, labels);
}

void OptionsDialogTest::trackBarRanges_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("min");
  QTest::addColumn<int>("max");
  QTest::newRow("lightIntensitySlider") << "lightIntensitySlider" << 0 << 40;
  QTest::newRow("moleculeCountSlider") << "moleculeCountSlider" << 40 << 200;
  QTest::newRow("movingSpeedSlider") << "movingSpeedSlider" << 0 << 10;
  QTest::newRow("atomsPerMoleculeSlider") << "atomsPerMoleculeSlider" << 5 << 30;
  QTest::newRow("moleculeSizeSlider") << "moleculeSizeSlider" << 0 << 20;
  QTest::newRow("atomRadiusSlider") << "atomRadiusSlider" << 0 << 10;
  QTest::newRow("backgroundSpeedSlider") << "backgroundSpeedSlider" << 0 << 10;
  QTest::newRow("lightAttenuationSlider") << "lightAttenuationSlider" << 0 << 10;
  QTest::newRow("cameraZSlider") << "cameraZSlider" << 0 << 10;
  QTest::newRow("cameraUpdateFrequencySlider") << "cameraUpdateFrequencySlider" << 10 << 150;
}

void OptionsDialogTest::trackBarRanges() {
  QFETCH(QString, name);
  QFETCH(int, min);
  QFETCH(int, max);
  auto* bar = s_->optionsDialog.findChild<QSlider*>(name);
  QVERIFY(bar);
  QCOMPARE(bar->minimum(), min);
  QCOMPARE(bar->maximum(), max);
  QCOMPARE(bar->orientation(), Qt::Horizontal);
}

void OptionsDialogTest::listItems_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("items");
  QTest::newRow("backgroundList") << "backgroundList" << QStringList{"Computing", "Inferno", "Chemistry", "Space", "Matrix"};
  QTest::newRow("behaviorList") << "behaviorList" << QStringList{"Type 1", "Type 2", "Random"};
  QTest::newRow("backgroundMotionList") << "backgroundMotionList" << QStringList{"Turn", "Roll", "Pitch"};
  QTest::newRow("styleList before the engine starts") << "styleList" << QStringList{"Custom"};
}

void OptionsDialogTest::listItems() {
  QFETCH(QString, name);
  QFETCH(QStringList, items);
  auto* list = s_->optionsDialog.findChild<EditableCombo*>(name);
  QVERIFY(list);
  QVERIFY(list->isEditable());
  QStringList found;
  for (int i = 0; i < list->count(); ++i) found << list->itemText(i);
  QCOMPARE(found, items);
  QCOMPARE(list->ItemIndex(), 0);
}

void OptionsDialogTest::settingControlMarksCustom_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<Action>("action");
  for (const char* bar : {"lightIntensitySlider", "moleculeCountSlider", "movingSpeedSlider", "atomsPerMoleculeSlider", "moleculeSizeSlider", "atomRadiusSlider", "backgroundSpeedSlider",
                          "lightAttenuationSlider", "cameraZSlider", "cameraUpdateFrequencySlider"})
    QTest::newRow(bar) << bar << Action::Slide;
  for (const char* box : {"lightAffectsBackgroundCheckBox", "dynamicLightingCheckBox", "randomRadiusCheckBox", "randomColorCheckBox", "distributeCheckBox", "backgroundFixedCheckBox", "cameraTrackingCheckBox"})
    QTest::newRow(box) << box << Action::Click;
  for (const char* list : {"backgroundList", "behaviorList", "backgroundMotionList"}) {
    QTest::newRow(QByteArray(list) + " chosen") << list << Action::Choose;
    QTest::newRow(QByteArray(list) + " typed") << list << Action::Type;
  }
  QTest::newRow("atomColorSelector") << "atomColorSelector" << Action::Colour;
  QTest::newRow("lightColorSelector") << "lightColorSelector" << Action::Colour;
  QTest::newRow("customImagePathEdit typed") << "customImagePathEdit" << Action::Type;
}

void OptionsDialogTest::settingControlMarksCustom() {
  QFETCH(QString, name);
  QFETCH(Action, action);
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  QCOMPARE(s_->state().SelectedStyle, 1);

  auto* control = f.findChild<QWidget*>(name);
  QVERIFY(control);
  ShowSheetOf(f, control);
  if (name == QLatin1String("customImagePathEdit")) {
    ClickBox(f.useCustomImageCheckBox);  // the path box opens only for a custom image
    QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  }
  QVERIFY(control->isEnabled());

  switch (action) {
    case Action::Slide: {
      auto* bar = qobject_cast<QSlider*>(control);
      const int before = bar->value();
      QTest::keyClick(bar, before == bar->maximum() ? Qt::Key_Left : Qt::Key_Right);
      QVERIFY(bar->value() != before);
      break;
    }
    case Action::Click:
      ClickBox(qobject_cast<QCheckBox*>(control));
      break;
    case Action::Choose: {
      auto* list = qobject_cast<EditableCombo*>(control);
      ChooseEntry(list, (list->ItemIndex() + 1) % list->count());
      break;
    }
    case Action::Type:
      if (auto* list = qobject_cast<EditableCombo*>(control))
        QTest::keyClicks(list->lineEdit(), QStringLiteral("x"));
      else
        QTest::keyClicks(control, QStringLiteral("/tmp/p.jpg"));
      break;
    case Action::Colour: {
      auto* selector = qobject_cast<ColorSelector*>(control);
      PickColour(selector, selector->Color() == 0x0000FF ? 0x00FF00 : 0x0000FF);
      break;
    }
  }

  QCOMPARE(f.styleList->ItemIndex(), 0);
  QCOMPARE(f.styleList->currentText(), QStringLiteral("Custom"));
  QCOMPARE(s_->state().SelectedStyle, 0);
  // Element 0 takes the settings in force, not the control's new value.
  QCOMPARE(s_->state().StyleTable[0].Int(Field::MoleculeCount), 60);
}

void OptionsDialogTest::selectCustomImageOnlyTogglesEnabling() {
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.useCustomImageCheckBox);
  QVERIFY(!f.customImagePathEdit->isEnabled());
  QVERIFY(f.backgroundList->isEnabled());

  ClickBox(f.useCustomImageCheckBox);
  QVERIFY(f.useCustomImageCheckBox->isChecked());
  QVERIFY(f.customImagePathEdit->isEnabled());
  QVERIFY(!f.backgroundList->isEnabled());
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));

  ClickBox(f.useCustomImageCheckBox);
  QVERIFY(!f.customImagePathEdit->isEnabled());
  QVERIFY(f.backgroundList->isEnabled());
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  QCOMPARE(s_->state().SelectedStyle, 1);
}

void OptionsDialogTest::randomDisablesRadius() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.randomRadiusCheckBox);
  QTest::keyClick(f.atomRadiusSlider, Qt::Key_End);
  ClickBox(f.randomRadiusCheckBox);
  QVERIFY(!f.atomRadiusSlider->isEnabled());
  ClickBox(f.randomRadiusCheckBox);
  QVERIFY(f.atomRadiusSlider->isEnabled());
  ClickBox(f.randomRadiusCheckBox);
  QTest::mouseClick(f.applyButton, Qt::LeftButton);
  // The disabled bar still carries the radius.
  QCOMPARE(s_->state().CurrentSettings.Int(Field::AtomRadius), 10);
  QCOMPARE(s_->state().CurrentSettings.Flag(Field::RandomRadius), true);
}

void OptionsDialogTest::previewBoxMarksNothing() {
  Start(ThreeStyles(true));
  OptionsDialog& f = s_->optionsDialog;
  QVERIFY(f.previewOnStyleChangeCheckBox->isChecked());
  ClickBox(f.previewOnStyleChangeCheckBox);
  QVERIFY(!f.previewOnStyleChangeCheckBox->isChecked());
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  QCOMPARE(s_->state().SelectedStyle, 1);
}

void OptionsDialogTest::applyRebuildsAndWrites() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(s_->MoleculesInScene(), 120);
  ShowSheetOf(f, f.moleculeCountSlider);
  QTest::keyClick(f.moleculeCountSlider, Qt::Key_Home);
  QCOMPARE(f.moleculeCountSlider->value(), 40);
  QVERIFY(!QFile::exists(s_->config.StylesFile()));

  QTest::mouseClick(f.applyButton, Qt::LeftButton);
  QCOMPARE(s_->MoleculesInScene(), 40);
  QCOMPARE(s_->state().CurrentSettings.Int(Field::MoleculeCount), 40);
  const std::vector<StyleRecord> file = ReadStylesFile(s_->config.StylesFile());
  QCOMPARE(file.size(), std::size_t{1});
  QCOMPARE(file[0].Int(Field::MoleculeCount), 40);
  QVERIFY(s_->optionsTimer.isActive());
  QVERIFY(f.isVisible());
}

void OptionsDialogTest::okWritesAndCloses() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.lightIntensitySlider);
  QTest::keyClick(f.lightIntensitySlider, Qt::Key_End);
  QTest::mouseClick(f.okButton, Qt::LeftButton);
  QVERIFY(!f.isVisible());
  QCOMPARE(f.result(), int(QDialog::Accepted));
  QVERIFY(!s_->optionsTimer.isActive());
  QCOMPARE(s_->MoleculesInScene(), 0);  // freed, not rebuilt: the program ends next
  const std::vector<StyleRecord> file = ReadStylesFile(s_->config.StylesFile());
  QCOMPARE(file.size(), std::size_t{1});
  QCOMPARE(file[0].Int(Field::LightIntensity), 40);
}

void OptionsDialogTest::closeBoxWritesNothing() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.lightIntensitySlider);
  QTest::keyClick(f.lightIntensitySlider, Qt::Key_End);
  QVERIFY(f.close());
  QVERIFY(!f.isVisible());
  QVERIFY(!QFile::exists(s_->config.StylesFile()));
  QCOMPARE(s_->state().CurrentSettings.Int(Field::LightIntensity), 5);
}

void OptionsDialogTest::applyThenCloseBoxKeepsApplied() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.cameraZSlider);
  QTest::keyClick(f.cameraZSlider, Qt::Key_End);
  QTest::mouseClick(f.applyButton, Qt::LeftButton);
  QTest::keyClick(f.cameraZSlider, Qt::Key_Home);
  QVERIFY(f.close());
  const std::vector<StyleRecord> file = ReadStylesFile(s_->config.StylesFile());
  QCOMPARE(file.size(), std::size_t{1});
  QCOMPARE(file[0].Int(Field::CameraZ), 10);
}

void OptionsDialogTest::failedSaveInOkKeepsDialogOpen() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  // A folder that cannot be made: its parent is a file.
  QFile blocker(s_->config.Path() + QStringLiteral("/blocker"));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("VELMORA_CONFIG_DIR", (blocker.fileName() + QStringLiteral("/sub")).toLocal8Bit());

  QString shown;
  const auto answered = AnswerModal("QMessageBox", [&](QWidget* box) {
    shown = Message(box);
    qobject_cast<QMessageBox*>(box)->accept();
  });
  QTest::mouseClick(f.okButton, Qt::LeftButton);
  QVERIFY(*answered);
  QVERIFY(!shown.isEmpty());
  QVERIFY(f.isVisible());
  // The preview goes on with the scene it showed.
  QVERIFY(s_->optionsTimer.isActive());
  QCOMPARE(s_->MoleculesInScene(), 120);
}

void OptionsDialogTest::unloadablePictureInApply() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.useCustomImageCheckBox);
  ClickBox(f.useCustomImageCheckBox);
  // A name as long as the record allows, with no place to break: the box still fits the screen.
  const QString missing = s_->config.Path() + QStringLiteral("/") + QString(200, QLatin1Char('a')) + QStringLiteral(".jpg");
  QVERIFY(missing.toUtf8().size() <= 255);
  QTest::keyClicks(f.customImagePathEdit, missing);

  QString shown;
  int boxWidth = 0;
  const auto answered = AnswerModal("QMessageBox", [&](QWidget* box) {
    shown = Message(box);
    boxWidth = box->frameGeometry().width();
    qobject_cast<QMessageBox*>(box)->accept();
  });
  QTest::mouseClick(f.applyButton, Qt::LeftButton);
  QVERIFY(*answered);
  QStringList lines = shown.split(QLatin1Char('\n'));
  QCOMPARE(lines.takeFirst(), QStringLiteral("Could not open file:"));
  QCOMPARE(lines.join(QString()), missing);  // the path on lines of its own, whole
  QVERIFY2(boxWidth <= f.screen()->availableGeometry().width(), qPrintable(QString::number(boxWidth)));
  // The new scene as far as it could be built, still moving.
  QVERIFY(s_->optionsTimer.isActive());
  QCOMPARE(s_->MoleculesInScene(), 120);
  QVERIFY(!QFile::exists(s_->config.StylesFile()));
}

void OptionsDialogTest::storedValuesAreClamped_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<int>("stored");
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("shown");
  QTest::addColumn<int>("afterOk");
  const auto row = [](const char* name, Field field, int stored, const char* control, int shown, int afterOk) {
    QTest::newRow(name) << static_cast<int>(field) << stored << control << shown << afterOk;
  };
  row("300 molecules", Field::MoleculeCount, 300, "moleculeCountSlider", 200, 200);
  row("10 molecules", Field::MoleculeCount, 10, "moleculeCountSlider", 40, 40);
  row("negative size", Field::MoleculeSize, -3, "moleculeSizeSlider", 0, 0);
  row("intensity 41", Field::LightIntensity, 41, "lightIntensitySlider", 40, 40);
  row("update frequency 5", Field::CameraUpdateFrequency, 5, "cameraUpdateFrequencySlider", 10, 10);
  row("background 9", Field::BackgroundIndex, 9, "backgroundList", -1, 0);
  row("background 0", Field::BackgroundIndex, 0, "backgroundList", -1, 0);
  row("background 5", Field::BackgroundIndex, 5, "backgroundList", 4, 5);
  row("behavior 4", Field::Behavior, 4, "behaviorList", -1, 0);
  row("motion 0", Field::BackgroundMotion, 0, "backgroundMotionList", -1, 0);
  row("motion 3", Field::BackgroundMotion, 3, "backgroundMotionList", 2, 3);
}

void OptionsDialogTest::storedValuesAreClamped() {
  QFETCH(int, field);
  QFETCH(int, stored);
  QFETCH(QString, control);
  QFETCH(int, shown);
  QFETCH(int, afterOk);
  StyleRecord custom = Style("", 120);
  custom.Set(static_cast<Field>(field), stored);
  Start({custom});

  QWidget* w = s_->optionsDialog.findChild<QWidget*>(control);
  if (auto* bar = qobject_cast<QSlider*>(w)) QCOMPARE(bar->value(), shown);
  if (auto* list = qobject_cast<EditableCombo*>(w)) {
    QCOMPARE(list->ItemIndex(), shown);
    if (shown < 0) QVERIFY(list->currentText().isEmpty());
  }
  QTest::mouseClick(s_->optionsDialog.okButton, Qt::LeftButton);
  const std::vector<StyleRecord> file = ReadStylesFile(s_->config.StylesFile());
  QCOMPARE(file.size(), std::size_t{1});
  QCOMPARE(file[0].Int(static_cast<Field>(field)), afterOk);
}

void OptionsDialogTest::longPathIsCut_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("stored");
  const QString ascii = QStringLiteral("/") + QString(299, QLatin1Char('p'));
  QTest::newRow("300 characters") << ascii << ascii.left(255);
  QTest::newRow("255 characters") << ascii.left(255) << ascii.left(255);
  // Two bytes each in the record: as many whole characters as its 255 bytes hold.
  const QString accented(200, QChar(0x00E9));
  QTest::newRow("200 accented characters") << accented << accented.left(127);
}

void OptionsDialogTest::longPathIsCut() {
  QFETCH(QString, path);
  QFETCH(QString, stored);
  Start();
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.useCustomImageCheckBox);
  ClickBox(f.useCustomImageCheckBox);
  f.customImagePathEdit->setText(path);
  QTest::mouseClick(f.okButton, Qt::LeftButton);
  QCOMPARE(QString::fromStdString(s_->state().CurrentSettings.Text(Field::CustomImagePath)), stored);
}

// Typed or pasted, a path that the record cannot hold whole is refused and
// the previous one kept; the path shown is the path stored.
void OptionsDialogTest::longPathIsRefusedWhenTyped() {
  Start();
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.useCustomImageCheckBox);
  ClickBox(f.useCustomImageCheckBox);
  f.customImagePathEdit->setText(QStringLiteral("/pictures/a.jpg"));
  QSignalSpy rejected(f.customImagePathEdit, &QLineEdit::inputRejected);

  f.customImagePathEdit->selectAll();
  f.customImagePathEdit->insert(QStringLiteral("/") + QString(299, QLatin1Char('p')));  // as a paste does
  QCOMPARE(f.customImagePathEdit->text(), QStringLiteral("/pictures/a.jpg"));
  QCOMPARE(rejected.count(), 1);

  // Typing stops where the record's 255 bytes end.
  f.customImagePathEdit->setFocus();
  f.customImagePathEdit->end(false);
  QTest::keyClicks(f.customImagePathEdit, QString(250, QLatin1Char('q')));
  QCOMPARE(f.customImagePathEdit->text().size(), 255);
  QCOMPARE(rejected.count(), 1 + 10);
  // Characters of two bytes each, entered one by one as an input method does.
  f.customImagePathEdit->setText(QStringLiteral("/"));
  for (int i = 0; i < 130; ++i) f.customImagePathEdit->insert(QString(QChar(0x00E9)));
  const QString typed = f.customImagePathEdit->text();
  QCOMPARE(typed.toUtf8().size(), 1 + 2 * 127);
  QTest::mouseClick(f.okButton, Qt::LeftButton);
  QCOMPARE(QString::fromStdString(s_->state().CurrentSettings.Text(Field::CustomImagePath)), typed);
}

void OptionsDialogTest::longPathIsRefusedWhenChosen() {
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.browseButton);
  QString folder = s_->config.Path();
  while (folder.toUtf8().size() < 260) folder += QStringLiteral("/") + QString(60, QLatin1Char('d'));
  QVERIFY(QDir().mkpath(folder));
  const QString picture = folder + QStringLiteral("/picture.bmp");
  QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(picture, "BMP"));
  const QString before = f.customImagePathEdit->text();

  const auto chosen = AnswerModal("QFileDialog", [&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->clearSelection();
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(picture);
    static_cast<QDialog*>(dialog)->accept();
  });
  QString text;
  const auto told = AnswerModal("QMessageBox", [&](QWidget* box) {
    text = Message(box);
    qobject_cast<QMessageBox*>(box)->accept();
  });
  QTest::mouseClick(f.browseButton, Qt::LeftButton);
  QVERIFY(*chosen);
  QVERIFY(*told);
  QVERIFY2(text.contains(QStringLiteral("longer than 255 bytes")), qPrintable(text));
  QCOMPARE(f.customImagePathEdit->text(), before);
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));  // nothing changed, nothing marked
}

// Typed text in a settings list chooses the entry it names, ignoring case, or
// keeps the last choice: it never stores 0, which would show one picture in
// the preview and another at the next start.
void OptionsDialogTest::typedListTextKeepsTheChoice_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("stored");
  QTest::newRow("background, no entry") << "backgroundList" << static_cast<int>(Field::BackgroundIndex) << "Ocean" << 1;
  QTest::newRow("background, an entry") << "backgroundList" << static_cast<int>(Field::BackgroundIndex) << "space" << 4;
  QTest::newRow("behaviour, no entry") << "behaviorList" << static_cast<int>(Field::Behavior) << "x" << 1;
  QTest::newRow("behaviour, an entry") << "behaviorList" << static_cast<int>(Field::Behavior) << "RANDOM" << 3;
  QTest::newRow("motion, no entry") << "backgroundMotionList" << static_cast<int>(Field::BackgroundMotion) << "Yaw" << 1;
  QTest::newRow("motion, an entry") << "backgroundMotionList" << static_cast<int>(Field::BackgroundMotion) << "Pitch" << 3;
  QTest::newRow("motion, emptied") << "backgroundMotionList" << static_cast<int>(Field::BackgroundMotion) << "" << 1;
}

void OptionsDialogTest::typedListTextKeepsTheChoice() {
  QFETCH(QString, name);
  QFETCH(int, field);
  QFETCH(QString, typed);
  QFETCH(int, stored);
  Start();
  OptionsDialog& f = s_->optionsDialog;
  auto* list = f.findChild<EditableCombo*>(name);
  QVERIFY(list);
  ShowSheetOf(f, list);
  list->lineEdit()->setFocus();
  list->lineEdit()->selectAll();
  QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(list->lineEdit(), typed);
  QCOMPARE(list->ItemIndex(), stored - 1);
  QCOMPARE(f.styleList->currentText(), QStringLiteral("Custom"));  // typing is a change

  emit list->lineEdit()->editingFinished();  // as leaving the field does
  QCOMPARE(list->currentText(), list->itemText(stored - 1));
  QCOMPARE(list->ItemIndex(), stored - 1);
  QTest::mouseClick(f.okButton, Qt::LeftButton);
  QCOMPARE(s_->state().CurrentSettings.Get(static_cast<Field>(field)), stored);
}

void OptionsDialogTest::settingsToDialogFollowsEnablingRules() {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::RandomRadius, 1);
  custom.SetByte(593, 0);  // no rebuild on a choice: S's picture does not exist
  StyleRecord s = Style("S", 50);
  s.Set(Field::UseCustomImage, 1);
  s.SetText(Field::CustomImagePath, "/no/such/picture.jpg");
  Start({custom, s});
  OptionsDialog& f = s_->optionsDialog;
  QVERIFY(!f.atomRadiusSlider->isEnabled());
  QVERIFY(!f.customImagePathEdit->isEnabled());
  QVERIFY(f.backgroundList->isEnabled());
  QVERIFY(s_->optionsTimer.isActive());

  ChooseEntry(f.styleList, 1);
  QCOMPARE(f.styleList->currentText(), QStringLiteral("S"));
  QVERIFY(f.atomRadiusSlider->isEnabled());
  QVERIFY(f.useCustomImageCheckBox->isChecked());
  QVERIFY(f.customImagePathEdit->isEnabled());
  QVERIFY(!f.backgroundList->isEnabled());
  QCOMPARE(f.customImagePathEdit->text(), QStringLiteral("/no/such/picture.jpg"));
  QVERIFY(s_->optionsTimer.isActive());
  QCOMPARE(s_->state().SelectedStyle, 1);
}

void OptionsDialogTest::choosingStyle_data() {
  QTest::addColumn<bool>("previewTicked");
  QTest::newRow("update preview ticked") << true;
  QTest::newRow("update preview clear") << false;
}

void OptionsDialogTest::choosingStyle() {
  QFETCH(bool, previewTicked);
  Start(ThreeStyles(previewTicked));
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(f.previewOnStyleChangeCheckBox->isChecked(), previewTicked);
  QCOMPARE(s_->MoleculesInScene(), 60);
  const std::vector<StyleRecord> before = ReadStylesFile(s_->config.StylesFile());

  ChooseEntry(f.styleList, 2);
  QCOMPARE(f.styleList->currentText(), QStringLiteral("B"));
  QCOMPARE(f.moleculeCountSlider->value(), 40);
  QCOMPARE(s_->state().CurrentSettings.Int(Field::MoleculeCount), 40);
  QCOMPARE(s_->state().SelectedStyle, 2);
  QCOMPARE(s_->state().StyleTable[0].Byte(592), std::uint8_t{2});
  QVERIFY(s_->optionsTimer.isActive());

  const std::vector<StyleRecord> after = ReadStylesFile(s_->config.StylesFile());
  if (previewTicked) {
    QCOMPARE(s_->MoleculesInScene(), 40);
    QCOMPARE(after.size(), std::size_t{3});
    QCOMPARE(after[0].Byte(592), std::uint8_t{2});
  } else {
    QCOMPARE(s_->MoleculesInScene(), 60);
    QVERIFY(after == before);
  }
}

void OptionsDialogTest::saveAsStyle_data() {
  QTest::addColumn<bool>("confirm");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("message");  // the box that refuses the name, if any
  QTest::newRow("OK with a name") << true << "Mine" << QStringList{"Custom", "A", "B", "Mine"} << "Mine" << "";
  QTest::newRow("OK with no name") << true << "" << QStringList{"Custom", "A", "B"} << "B"
                                   << "A style needs a name: type one that is not only blanks.";
  QTest::newRow("OK with blanks") << true << "  " << QStringList{"Custom", "A", "B"} << "B"
                                  << "A style needs a name: type one that is not only blanks.";
  QTest::newRow("Cancel") << false << "Mine" << QStringList{"Custom", "A", "B"} << "B" << "";
}

void OptionsDialogTest::saveAsStyle() {
  QFETCH(bool, confirm);
  QFETCH(QString, name);
  QFETCH(QStringList, entries);
  QFETCH(QString, shown);
  QFETCH(QString, message);
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;

  QString title, prompt, initial, refusal;
  const auto answered = AnswerModal("QInputDialog", [&](QWidget* w) {
    auto* dialog = qobject_cast<QInputDialog*>(w);
    title = dialog->windowTitle();
    prompt = dialog->labelText();
    auto* edit = dialog->findChild<QLineEdit*>();
    initial = edit->text();
    if (!message.isEmpty()) {
      AnswerModal("QMessageBox", [&](QWidget* box) {
        refusal = qobject_cast<QMessageBox*>(box)->text();
        qobject_cast<QMessageBox*>(box)->accept();
      });
    }
    QTest::keyClicks(edit, name);
    if (confirm)
      QTest::keyClick(edit, Qt::Key_Return);
    else
      dialog->reject();
  });
  QTest::mouseClick(f.saveStyleButton, Qt::LeftButton);
  QVERIFY(*answered);
  QCOMPARE(title, QStringLiteral("New style name:"));
  QCOMPARE(prompt, QStringLiteral("Your current settings will be saved as a new style"));
  QVERIFY(initial.isEmpty());
  QCOMPARE(refusal, message);

  QStringList found;
  for (int i = 0; i < f.styleList->count(); ++i) found << f.styleList->itemText(i);
  QCOMPARE(found, entries);
  QCOMPARE(f.styleList->ItemIndex(), static_cast<int>(entries.size()) - 1);
  QCOMPARE(f.styleList->currentText(), shown);
  QCOMPARE(s_->state().StyleCount, static_cast<int>(entries.size()));
  QCOMPARE(s_->state().SelectedStyle, 1);
}

void OptionsDialogTest::deleteStyle() {
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  QTest::mouseClick(f.deleteStyleButton, Qt::LeftButton);
  QStringList found;
  for (int i = 0; i < f.styleList->count(); ++i) found << f.styleList->itemText(i);
  QCOMPARE(found, (QStringList{"Custom", "B"}));
  QCOMPARE(f.styleList->currentText(), QStringLiteral("Custom"));
  QCOMPARE(s_->state().StyleCount, 2);
}

void OptionsDialogTest::deleteCustomIsRefused() {
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  ChooseEntry(f.styleList, 0);
  QCOMPARE(f.styleList->currentText(), QStringLiteral("Custom"));

  QString text, caption;
  const auto answered = AnswerModal("QMessageBox", [&](QWidget* w) {
    text = Message(w);
    caption = w->windowTitle();
    QCOMPARE(qobject_cast<QMessageBox*>(w)->buttons().size(), 1);
    qobject_cast<QMessageBox*>(w)->accept();
  });
  QTest::mouseClick(f.deleteStyleButton, Qt::LeftButton);
  QVERIFY(*answered);
  QCOMPARE(text, QStringLiteral("Can not delete built-in \"Custom\" style"));
  QCOMPARE(caption, QStringLiteral("Sorry, this style can not be deleted"));
  QCOMPARE(s_->state().StyleCount, 3);
  QCOMPARE(f.styleList->count(), 3);
}

void OptionsDialogTest::browse_data() {
  QTest::addColumn<bool>("confirm");
  QTest::newRow("file confirmed") << true;
  QTest::newRow("cancelled") << false;
}

void OptionsDialogTest::browse() {
  QFETCH(bool, confirm);
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.browseButton);
  const QString picture = s_->config.Path() + QStringLiteral("/picture.bmp");
  QImage(8, 8, QImage::Format_RGB32).save(picture, "BMP");
  const QString before = f.customImagePathEdit->text();

  QStringList filters;
  const auto answered = AnswerModal("QFileDialog", [&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    filters = dialog->nameFilters();
    if (confirm) {
      // Typed as a user would type it. The Open button waits for the folder
      // listing, which the dialog makes in the background, so accept directly:
      // it reads the typed name as the button would.
      for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->clearSelection();
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(picture);
      static_cast<QDialog*>(dialog)->accept();
      QVERIFY2(!dialog->isVisible(), qPrintable(dialog->selectedFiles().join(u',')));
    } else {
      dialog->reject();
    }
  });
  QTest::mouseClick(f.browseButton, Qt::LeftButton);
  QVERIFY(*answered);
  QCOMPARE(filters, (QStringList{"All supported fromats (*.jpg *.jpeg *.bmp *.png *.webp)", "JPEG Image File (*.jpg)",
                                 "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)", "PNG Image File (*.png)",
                                 "WebP Image File (*.webp)", "All files (*)"}));
  QCOMPARE(f.customImagePathEdit->text(), confirm ? picture : before);
  QCOMPARE(f.styleList->currentText(), confirm ? QStringLiteral("Custom") : QStringLiteral("A"));
  QVERIFY(!f.useCustomImageCheckBox->isChecked());
}

void OptionsDialogTest::colourSelectorFiresOnUsersChangeOnly() {
  Start();
  ColorSelector* selector = s_->optionsDialog.atomColorSelector;
  ShowSheetOf(s_->optionsDialog, selector);
  QSignalSpy changes(selector, &ColorSelector::ChangeColor);
  selector->SetColor(0x0000FF);
  QCOMPARE(changes.count(), 0);
  PickColour(selector, 0x0000FF);
  QCOMPARE(changes.count(), 0);
  PickColour(selector, 0x00FF00);
  QCOMPARE(changes.count(), 1);
  QCOMPARE(selector->Color(), std::uint32_t{0x00FF00});
}

QTEST_MAIN(OptionsDialogTest)
// Enter in a list or box of the dialog presses no button: no sheet's button is
// the dialog's default, so Browse never opens a file dialog and nothing closes.
void OptionsDialogTest::enterInAListOrBoxPressesNoButton_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("customImage");
  QTest::newRow("background list") << "backgroundList" << false;
  QTest::newRow("picture path") << "customImagePathEdit" << true;
  QTest::newRow("behaviour list") << "behaviorList" << false;
  QTest::newRow("custom image box") << "useCustomImageCheckBox" << false;
  QTest::newRow("molecule count") << "moleculeCountSlider" << false;
  QTest::newRow("style list") << "styleList" << false;
}

void OptionsDialogTest::enterInAListOrBoxPressesNoButton() {
  QFETCH(QString, name);
  QFETCH(bool, customImage);
  Start(ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  auto* control = f.findChild<QWidget*>(name);
  QVERIFY(control);
  ShowSheetOf(f, control);
  if (customImage) ClickBox(f.useCustomImageCheckBox);
  for (const QPushButton* button : f.findChildren<QPushButton*>()) QVERIFY2(!button->isDefault(), qPrintable(button->text()));
  const std::vector<StyleRecord> before = ReadStylesFile(s_->config.StylesFile());
  const auto browsed = AnswerModal("QFileDialog", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });

  auto* combo = qobject_cast<QComboBox*>(control);
  QWidget* typedInto = combo && combo->lineEdit() ? combo->lineEdit() : control;
  typedInto->setFocus();
  QTest::keyClick(typedInto, Qt::Key_Return);
  QTest::keyClick(typedInto, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::qWait(100);
  QVERIFY(!*browsed);
  QVERIFY(f.isVisible());
  QCOMPARE(ReadStylesFile(s_->config.StylesFile()), before);
}

// The window icon comes from the pictures the build draws, in every size asked for.
void OptionsDialogTest::programIconIsDrawn() {
  const QIcon icon = ProgramIcon();
  for (const int side : {16, 32, 48, 64, 128}) {
    const QImage picture = icon.pixmap(QSize(side, side)).toImage();
    QCOMPARE(picture.size(), QSize(side, side));
    const QColor centre = picture.pixelColor(side / 2, side / 2);
    QVERIFY2(centre.blue() > centre.red() && centre.blue() > centre.green(), qPrintable(centre.name()));  // the blue atom
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);  // round, on nothing
  }
}

#include "options_dialog_test.moc"
