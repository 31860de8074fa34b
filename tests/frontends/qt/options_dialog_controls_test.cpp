// The options dialog's settings controls driven as a user drives them: a change
// marks the style "Custom", the enabling rules, what a control shows of a
// stored value and stores back, the picture path's 255 bytes, typed list text,
// Enter in a list or box, the colour selector.

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include "color_selector.h"
#include "editable_combo.h"
#include "flat_button.h"
#include "options_dialog_fixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

enum class Action { Slide, Click, Choose, Type, Colour };

}  // namespace

Q_DECLARE_METATYPE(Action)

class OptionsDialogControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { s_ = std::make_unique<Screens>(); }
  void cleanup() { s_.reset(); }

  void settingControlMarksCustom_data();
  void settingControlMarksCustom();
  void selectCustomImageOnlyTogglesEnabling();
  void randomDisablesRadius();
  void previewBoxMarksNothing();
  void storedListValues_data();
  void storedListValues();
  void longPathIsCut_data();
  void longPathIsCut();
  void longPathIsRefusedWhenTyped();
  void longPathIsRefusedWhenChosen();
  void typedListTextKeepsTheChoice_data();
  void typedListTextKeepsTheChoice();
  void settingsToDialogFollowsEnablingRules();
  void enterInAListOrBoxPressesNoButton_data();
  void enterInAListOrBoxPressesNoButton();
  void colourSelectorFiresOnUsersChangeOnly();

 private:
  std::unique_ptr<Screens> s_;
};

// Every settings control that the dialog copies, worked as its kind is worked;
// all but the custom-image box, which only switches the enabling (below).
void OptionsDialogControlsTest::settingControlMarksCustom_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<Action>("action");
  for (const Field field : kDialogFieldOrder) {
    if (field == Field::UseCustomImage) continue;
    const QByteArray name(ControlName(field).data(), static_cast<qsizetype>(ControlName(field).size()));
    const auto row = [&](const char* how, Action action) {
      QTest::newRow((name + how).constData()) << static_cast<int>(field) << action;
    };
    switch (ControlKind(field)) {
      case Control::TrackBar: row("", Action::Slide); break;
      case Control::CheckBox: row("", Action::Click); break;
      case Control::ComboBox:
        row(" chosen", Action::Choose);
        row(" typed", Action::Type);
        break;
      case Control::ColorSelector: row("", Action::Colour); break;
      case Control::Edit: row(" typed", Action::Type); break;
      case Control::None: QFAIL(qPrintable(name + " has no control"));
    }
  }
}

void OptionsDialogControlsTest::settingControlMarksCustom() {
  QFETCH(int, field);
  QFETCH(Action, action);
  StartDialog(*s_, ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  QCOMPARE(s_->state().SelectedStyle, 1);

  QWidget* control = FieldControl(f, static_cast<Field>(field));
  QVERIFY(control);
  ShowSheetOf(f, control);
  if (static_cast<Field>(field) == Field::CustomImagePath) {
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

void OptionsDialogControlsTest::selectCustomImageOnlyTogglesEnabling() {
  StartDialog(*s_, ThreeStyles(false));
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

void OptionsDialogControlsTest::randomDisablesRadius() {
  StartDialog(*s_, {});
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

void OptionsDialogControlsTest::previewBoxMarksNothing() {
  StartDialog(*s_, ThreeStyles(true));
  OptionsDialog& f = s_->optionsDialog;
  QVERIFY(f.previewOnStyleChangeCheckBox->isChecked());
  ClickBox(f.previewOnStyleChangeCheckBox);
  QVERIFY(!f.previewOnStyleChangeCheckBox->isChecked());
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  QCOMPARE(s_->state().SelectedStyle, 1);
}

// A stored value that names no entry of its list shows none and stores 0; the
// track bars' clamps are the layout test's (trackBarsHoldTheirFieldsRange).
void OptionsDialogControlsTest::storedListValues_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("shown");
  QTest::addColumn<int>("afterOk");
  const auto row = [](const char* name, Field field, int stored, int shown, int afterOk) {
    QTest::newRow(name) << static_cast<int>(field) << stored << shown << afterOk;
  };
  row("background 9", Field::BackgroundIndex, 9, -1, 0);
  row("background 0", Field::BackgroundIndex, 0, -1, 0);
  row("background 5", Field::BackgroundIndex, 5, 4, 5);
  row("behavior 4", Field::Behavior, 4, -1, 0);
  row("motion 0", Field::BackgroundMotion, 0, -1, 0);
  row("motion 3", Field::BackgroundMotion, 3, 2, 3);
}

void OptionsDialogControlsTest::storedListValues() {
  QFETCH(int, field);
  QFETCH(int, stored);
  QFETCH(int, shown);
  QFETCH(int, afterOk);
  StyleRecord custom = Style("", 120);
  custom.Set(static_cast<Field>(field), stored);
  StartDialog(*s_, {custom});

  auto* list = FieldControl<EditableCombo>(s_->optionsDialog, static_cast<Field>(field));
  QVERIFY(list);
  QCOMPARE(list->ItemIndex(), shown);
  if (shown < 0) QVERIFY(list->currentText().isEmpty());
  QTest::mouseClick(s_->optionsDialog.okButton, Qt::LeftButton);
  const std::vector<StyleRecord> file = ReadStylesFile(s_->config.StylesFile());
  QCOMPARE(file.size(), std::size_t{1});
  QCOMPARE(file[0].Int(static_cast<Field>(field)), afterOk);
}

void OptionsDialogControlsTest::longPathIsCut_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("stored");
  const QString ascii = QStringLiteral("/") + QString(299, QLatin1Char('p'));
  QTest::newRow("300 characters") << ascii << ascii.left(255);
  QTest::newRow("255 characters") << ascii.left(255) << ascii.left(255);
  // Two bytes each in the record: as many whole characters as its 255 bytes hold.
  const QString accented(200, QChar(0x00E9));
  QTest::newRow("200 accented characters") << accented << accented.left(127);
}

void OptionsDialogControlsTest::longPathIsCut() {
  QFETCH(QString, path);
  QFETCH(QString, stored);
  StartDialog(*s_, {});
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.useCustomImageCheckBox);
  ClickBox(f.useCustomImageCheckBox);
  f.customImagePathEdit->setText(path);
  QTest::mouseClick(f.okButton, Qt::LeftButton);
  QCOMPARE(QString::fromStdString(s_->state().CurrentSettings.Text(Field::CustomImagePath)), stored);
}

// Typed or pasted, a path that the record cannot hold whole is refused and
// the previous one kept; the path shown is the path stored.
void OptionsDialogControlsTest::longPathIsRefusedWhenTyped() {
  StartDialog(*s_, {});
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

void OptionsDialogControlsTest::longPathIsRefusedWhenChosen() {
  StartDialog(*s_, ThreeStyles(false));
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
void OptionsDialogControlsTest::typedListTextKeepsTheChoice_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("stored");
  const auto row = [](const char* name, Field field, const char* typed, int stored) {
    QTest::newRow(name) << static_cast<int>(field) << QString::fromLatin1(typed) << stored;
  };
  row("background, no entry", Field::BackgroundIndex, "Ocean", 1);
  row("background, an entry", Field::BackgroundIndex, "space", 4);
  row("behaviour, no entry", Field::Behavior, "x", 1);
  row("behaviour, an entry", Field::Behavior, "RANDOM", 3);
  row("motion, no entry", Field::BackgroundMotion, "Yaw", 1);
  row("motion, an entry", Field::BackgroundMotion, "Pitch", 3);
  row("motion, emptied", Field::BackgroundMotion, "", 1);
}

void OptionsDialogControlsTest::typedListTextKeepsTheChoice() {
  QFETCH(int, field);
  QFETCH(QString, typed);
  QFETCH(int, stored);
  StartDialog(*s_, {});
  OptionsDialog& f = s_->optionsDialog;
  auto* list = FieldControl<EditableCombo>(f, static_cast<Field>(field));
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

void OptionsDialogControlsTest::settingsToDialogFollowsEnablingRules() {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::RandomRadius, 1);
  custom.SetByte(593, 0);  // no rebuild on a choice: S's picture does not exist
  StyleRecord s = Style("S", 50);
  s.Set(Field::UseCustomImage, 1);
  s.SetText(Field::CustomImagePath, "/no/such/picture.jpg");
  StartDialog(*s_, {custom, s});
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

// Enter in a list or box of the dialog presses no button: no sheet's button is
// the dialog's default, so Browse never opens a file dialog and nothing closes.
void OptionsDialogControlsTest::enterInAListOrBoxPressesNoButton_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("customImage");
  QTest::newRow("background list") << "backgroundList" << false;
  QTest::newRow("picture path") << "customImagePathEdit" << true;
  QTest::newRow("behaviour list") << "behaviorList" << false;
  QTest::newRow("custom image box") << "useCustomImageCheckBox" << false;
  QTest::newRow("molecule count") << "moleculeCountSlider" << false;
  QTest::newRow("style list") << "styleList" << false;
}

void OptionsDialogControlsTest::enterInAListOrBoxPressesNoButton() {
  QFETCH(QString, name);
  QFETCH(bool, customImage);
  StartDialog(*s_, ThreeStyles(false));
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

void OptionsDialogControlsTest::colourSelectorFiresOnUsersChangeOnly() {
  StartDialog(*s_, {});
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

QTEST_MAIN(OptionsDialogControlsTest)
#include "options_dialog_controls_test.moc"
