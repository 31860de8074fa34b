// The saver screen outside saver mode: the preview inside a window of the
// host's, at its size; the Space key that opens the options over the screen;
// and the configuration path's dialog.

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "error_text.h"
#include "saver_screen_fixture.h"
#include "scene_viewer.h"
#include "window_embedding.h"

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::test;

namespace {

StyleRecord WithMissingPicture() {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, "/no/such/picture.jpg");
  return custom;
}

}  // namespace

class SaverScreenPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { s_ = std::make_unique<Screens>(); }
  void cleanup() { s_.reset(); }

  void previewGoesIntoHostWindow();
  void previewKeepsToHostWindowSize();
  void coveringSize_data();
  void coveringSize();
  void previewEndsWhenHostWindowGoes();
  void previewRefusesUnknownWindow();

  void keyOutsideSaverMode_data();
  void keyOutsideSaverMode();
  void dialogFromSpaceShowsItsPreview();

  void configurationPathShowsDialogModally();
  void configurationPathOpensDialogAfterFailedStart_data();
  void configurationPathOpensDialogAfterFailedStart();

 private:
  std::unique_ptr<Screens> s_;
};

void SaverScreenPreviewTest::previewGoesIntoHostWindow() {
  QWidget host;
  host.resize(152, 112);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  SaverScreen& f = s_->saverScreen;
  QVERIFY(f.screenSaver.EnterPreviewMode(static_cast<NativeWindow>(host.winId())));
  f.show();
  QTRY_VERIFY(f.isVisible());
  QVERIFY(f.windowHandle()->parent());
  QCOMPARE(f.windowHandle()->parent()->winId(), host.winId());
  QCOMPARE(f.geometry(), QRect(0, 0, 152, 112));
  QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(f.cursor().shape(), Qt::BlankCursor);
  QVERIFY(!CursorHidden());  // nothing hides the cursor elsewhere
  QVERIFY(f.animationTimer.isActive());
  QCOMPARE(s_->MoleculesInScene(), 120);

  // Nothing of ours ends the preview.
  QTest::keyClick(&f, Qt::Key_A);
  s_->host.cursor.x += 5;
  QTest::qWait(2 * SaverPolicy::kCursorPollMs);
  QVERIFY(f.isVisible());
  QCOMPARE(s_->host.verifications, 0);
}

void SaverScreenPreviewTest::previewKeepsToHostWindowSize() {
  QWidget host;
  host.resize(152, 112);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  SaverScreen& f = s_->saverScreen;
  QVERIFY(f.screenSaver.EnterPreviewMode(static_cast<NativeWindow>(host.winId())));
  f.show();
  QTRY_COMPARE(f.geometry(), QRect(0, 0, 152, 112));

  for (const QSize size : {QSize(300, 200), QSize(90, 60)}) {
    host.resize(size);
    QTRY_COMPARE(f.geometry(), QRect(QPoint(0, 0), size));
  }
}

void SaverScreenPreviewTest::coveringSize_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<QSize>("size");
  QTest::newRow("ratio 1") << 320 << 240 << 1.0 << QSize(320, 240);
  QTest::newRow("ratio 2") << 320 << 240 << 2.0 << QSize(160, 120);
  QTest::newRow("ratio 2, odd pixels round up") << 321 << 241 << 2.0 << QSize(161, 121);
  QTest::newRow("ratio 1.5") << 100 << 99 << 1.5 << QSize(67, 66);
  QTest::newRow("ratio 1.25, full HD") << 1920 << 1080 << 1.25 << QSize(1536, 864);
  QTest::newRow("ratio below 1") << 100 << 50 << 0.5 << QSize(200, 100);
}

void SaverScreenPreviewTest::coveringSize() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(double, ratio);
  QFETCH(QSize, size);
  QCOMPARE(CoveringSize(WindowSize{width, height}, ratio), size);
}

void SaverScreenPreviewTest::previewEndsWhenHostWindowGoes() {
  auto host = std::make_unique<QWidget>();
  host->resize(100, 80);
  host->show();
  QVERIFY(QTest::qWaitForWindowExposed(host.get()));
  SaverScreen& f = s_->saverScreen;
  QSignalSpy gone(&f.screenSaver, &ScreenSaver::HostWindowGone);
  QVERIFY(f.screenSaver.EnterPreviewMode(static_cast<NativeWindow>(host->winId())));
  f.show();
  QTest::qWait(2 * HostWindowWatch::kWatchMs);
  QCOMPARE(gone.count(), 0);

  f.hide();
  host.reset();
  QTRY_COMPARE(gone.count(), 1);
}

void SaverScreenPreviewTest::previewRefusesUnknownWindow() {
  QVERIFY(!s_->saverScreen.screenSaver.EnterPreviewMode(0));
  QVERIFY(!s_->saverScreen.windowHandle() || !s_->saverScreen.windowHandle()->parent());
}

void SaverScreenPreviewTest::keyOutsideSaverMode_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("opens");
  QTest::newRow("space") << int(Qt::Key_Space) << true;
  QTest::newRow("letter") << int(Qt::Key_A) << false;
  QTest::newRow("return") << int(Qt::Key_Return) << false;
  QTest::newRow("shift") << int(Qt::Key_Shift) << false;
}

void SaverScreenPreviewTest::keyOutsideSaverMode() {
  QFETCH(int, key);
  QFETCH(bool, opens);
  SaverScreen& f = s_->saverScreen;
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QTest::keyClick(&f, static_cast<Qt::Key>(key));
  QCOMPARE(s_->optionsDialog.isVisible(), opens);
  QCOMPARE(f.animationTimer.isActive(), !opens);
  QCOMPARE(f.sceneViewer->isVisible(), !opens);
  QVERIFY(s_->optionsTimer.isActive());
  QVERIFY(f.isVisible());
  QCOMPARE(s_->host.verifications, 0);
  if (!opens) return;

  QVERIFY(!s_->optionsDialog.isModal());
  // Closing the dialog hides it, and the saver screen shows the scene again and moves on.
  QVERIFY(s_->optionsDialog.close());
  QVERIFY(f.isVisible());
  QVERIFY(f.animationTimer.isActive());
  QVERIFY(f.sceneViewer->isVisible());
  QVERIFY(s_->optionsTimer.isActive());
}

// On the screen itself: the dialog that Space opens over the saver screen
// shows the scene in its preview.
void SaverScreenPreviewTest::dialogFromSpaceShowsItsPreview() {
  SaverScreen& f = s_->saverScreen;
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QTest::keyClick(&f, Qt::Key_Space);
  QVERIFY(QTest::qWaitForWindowExposed(&s_->optionsDialog));
  s_->optionsTimer.SetEnabled(false);
  QTest::qWait(200);  // the frames asked for before are drawn
  SceneViewer* preview = s_->optionsDialog.sceneViewer;
  const QImage picture = preview->Picture();
  if (!preview->HasContext()) QSKIP("needs an OpenGL context, and none could be made here");
  QTRY_COMPARE(DifferingPixels(ShownOnScreen(*preview), picture), 0);
}

void SaverScreenPreviewTest::configurationPathShowsDialogModally() {
  bool modal = false, timer = false, ready = false, saverShown = true;
  const auto answered = AnswerModal("velmora::OptionsDialog", [&](QWidget* dialog) {
    modal = dialog->isModal();
    timer = s_->optionsTimer.isActive();
    ready = s_->state().StylesReady;
    saverShown = s_->saverScreen.isVisible();
    dialog->close();
  });
  RunConfiguration(s_->optionsDialog, s_->session);
  QCOMPARE(s_->session.ConfigurationStatus(), 0);
  QVERIFY(*answered);
  QVERIFY(modal);
  QVERIFY(timer);
  QVERIFY(ready);
  QVERIFY(!saverShown);
  QVERIFY(!s_->saverScreen.animationTimer.isActive());
  QVERIFY(!QFile::exists(s_->config.StylesFile()));  // the close box writes nothing
}

void SaverScreenPreviewTest::configurationPathOpensDialogAfterFailedStart_data() {
  QTest::addColumn<bool>("unreadableFile");
  QTest::newRow("a picture that cannot be loaded") << false;
  QTest::newRow("a styles file that cannot be read") << true;
}

// The dialog that can mend the settings opens after the message: on the loaded
// settings after a failed build, on the defaults after a failed load, whose
// file OK then leaves as it is.
void SaverScreenPreviewTest::configurationPathOpensDialogAfterFailedStart() {
  QFETCH(bool, unreadableFile);
  if (unreadableFile)
    QVERIFY(::mkfifo(QFile::encodeName(s_->config.StylesFile()).constData(), 0600) == 0);
  else
    WriteStylesFile(s_->config.StylesFile(), {WithMissingPicture()});
  QString shown, saveRefusal;
  bool dialogShown = false, ready = false, customTicked = false;
  const auto answered = AnswerModal("QMessageBox", [&](QWidget* box) {
    shown = qobject_cast<QMessageBox*>(box)->text();
    qobject_cast<QMessageBox*>(box)->accept();
    AnswerModal("velmora::OptionsDialog", [&](QWidget* dialog) {
      dialogShown = dialog->isVisible();
      ready = s_->state().StylesReady;
      customTicked = s_->optionsDialog.useCustomImageCheckBox->isChecked();
      if (unreadableFile) {
        // OK refuses to write over the unread file and keeps the dialog open.
        AnswerModal("QMessageBox", [&](QWidget* refusal) {
          saveRefusal = qobject_cast<QMessageBox*>(refusal)->text();
          qobject_cast<QMessageBox*>(refusal)->accept();
        });
        QTest::mouseClick(s_->optionsDialog.okButton, Qt::LeftButton);
        QTRY_VERIFY(!saveRefusal.isEmpty());
      }
      dialog->close();
    });
  });
  RunConfiguration(s_->optionsDialog, s_->session);
  // A start that had to tell an error ends the run with 1, as the refused OK does.
  QCOMPARE(s_->session.ConfigurationStatus(), 1);
  QVERIFY(*answered);
  QVERIFY(dialogShown);
  QVERIFY(ready);
  // A missing picture gives way to the built-in background, molecules and all.
  QCOMPARE(s_->MoleculesInScene(), unreadableFile ? 0 : 120);
  if (unreadableFile) {
    // The box shows the error laid out, the file on lines of its own.
    QCOMPARE(shown, QString::fromStdString(ErrorText(
                        "Could not read the styles from " + s_->config.StylesFile().toStdString() + ": Not a regular file",
                        s_->config.StylesFile().toStdString())));
    QVERIFY(shown.startsWith(QStringLiteral("Could not read the styles from\n")));
    QVERIFY(!customTicked);  // the first-run defaults
    QCOMPARE(saveRefusal, QString::fromStdString(ErrorText("Could not save the styles to " +
                                                               s_->config.StylesFile().toStdString() +
                                                               ": The file could not be read, so it is left as it is",
                                                           s_->config.StylesFile().toStdString())));
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(s_->config.StylesFile()).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
  } else {
    QCOMPARE(shown, QStringLiteral("Could not open file:\n/no/such/picture.jpg"));
    QVERIFY(customTicked);  // the loaded settings, to be mended
    QCOMPARE(s_->optionsDialog.customImagePathEdit->text(), QStringLiteral("/no/such/picture.jpg"));
  }
}

QTEST_MAIN(SaverScreenPreviewTest)
#include "saver_screen_preview_test.moc"
