// The options dialog's buttons driven as a user drives them: OK, Apply and the
// close box with what they rebuild and write, the style list and its buttons,
// Browse.

#include <QAbstractItemView>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "editable_combo.h"
#include "flat_button.h"
#include "options_dialog_fixture.h"

using namespace velmora;
using namespace velmora::test;

class OptionsDialogButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { s_ = std::make_unique<Screens>(); }
  void cleanup() { s_.reset(); }

  void applyRebuildsAndWrites();
  void okWritesAndCloses();
  void closeBoxWritesNothing();
  void applyThenCloseBoxKeepsApplied();
  void failedSaveInOkKeepsDialogOpen();
  void unloadablePictureInApply();
  void choosingStyle_data();
  void choosingStyle();
  void saveAsStyle_data();
  void saveAsStyle();
  void deleteStyle();
  void deleteCustomIsRefused();
  void browse_data();
  void browse();

 private:
  std::unique_ptr<Screens> s_;
};

void OptionsDialogButtonsTest::applyRebuildsAndWrites() {
  StartDialog(*s_, {});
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

void OptionsDialogButtonsTest::okWritesAndCloses() {
  StartDialog(*s_, {});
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

void OptionsDialogButtonsTest::closeBoxWritesNothing() {
  StartDialog(*s_, {});
  OptionsDialog& f = s_->optionsDialog;
  ShowSheetOf(f, f.lightIntensitySlider);
  QTest::keyClick(f.lightIntensitySlider, Qt::Key_End);
  QVERIFY(f.close());
  QVERIFY(!f.isVisible());
  QVERIFY(!QFile::exists(s_->config.StylesFile()));
  QCOMPARE(s_->state().CurrentSettings.Int(Field::LightIntensity), 5);
}

void OptionsDialogButtonsTest::applyThenCloseBoxKeepsApplied() {
  StartDialog(*s_, {});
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

void OptionsDialogButtonsTest::failedSaveInOkKeepsDialogOpen() {
  StartDialog(*s_, {});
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

void OptionsDialogButtonsTest::unloadablePictureInApply() {
  StartDialog(*s_, {});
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

void OptionsDialogButtonsTest::choosingStyle_data() {
  QTest::addColumn<bool>("previewTicked");
  QTest::newRow("update preview ticked") << true;
  QTest::newRow("update preview clear") << false;
}

void OptionsDialogButtonsTest::choosingStyle() {
  QFETCH(bool, previewTicked);
  StartDialog(*s_, ThreeStyles(previewTicked));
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

void OptionsDialogButtonsTest::saveAsStyle_data() {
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

void OptionsDialogButtonsTest::saveAsStyle() {
  QFETCH(bool, confirm);
  QFETCH(QString, name);
  QFETCH(QStringList, entries);
  QFETCH(QString, shown);
  QFETCH(QString, message);
  StartDialog(*s_, ThreeStyles(false));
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

void OptionsDialogButtonsTest::deleteStyle() {
  StartDialog(*s_, ThreeStyles(false));
  OptionsDialog& f = s_->optionsDialog;
  QCOMPARE(f.styleList->currentText(), QStringLiteral("A"));
  QTest::mouseClick(f.deleteStyleButton, Qt::LeftButton);
  QStringList found;
  for (int i = 0; i < f.styleList->count(); ++i) found << f.styleList->itemText(i);
  QCOMPARE(found, (QStringList{"Custom", "B"}));
  QCOMPARE(f.styleList->currentText(), QStringLiteral("Custom"));
  QCOMPARE(s_->state().StyleCount, 2);
}

void OptionsDialogButtonsTest::deleteCustomIsRefused() {
  StartDialog(*s_, ThreeStyles(false));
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

void OptionsDialogButtonsTest::browse_data() {
  QTest::addColumn<bool>("confirm");
  QTest::newRow("file confirmed") << true;
  QTest::newRow("cancelled") << false;
}

void OptionsDialogButtonsTest::browse() {
  QFETCH(bool, confirm);
  StartDialog(*s_, ThreeStyles(false));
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

QTEST_MAIN(OptionsDialogButtonsTest)
#include "options_dialog_buttons_test.moc"
