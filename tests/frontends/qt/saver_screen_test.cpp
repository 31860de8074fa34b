// The saver screen in its modes: saver (typed keys and cursor movement end it,
// after the password; every monitor covered), preview (inside a window of the
// host's, at its size), the Space key outside saver mode, the configuration
// path, and the viewer's redrawing.

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QWindow>
#include <QtTest>

#include "error_text.h"
#include "test_pictures.h"
#include "scene_screen.h"
#include "scene_viewer.h"
#include "screens_fixture.h"
#include "window_embedding.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

using namespace velmora;
using namespace velmora::test;

namespace {

// Counts the frames a viewer draws.
class FrameCounter : public QObject {
 public:
  explicit FrameCounter(SceneViewer* viewer) {
    connect(viewer, &SceneViewer::Drawn, this, [this] { ++frames; });
  }
  int frames = 0;
};

StyleRecord WithMissingPicture() {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, "/no/such/picture.jpg");
  return custom;
}

// A picture that is there but is no JPEG: the start fails on it (a missing one
// gives way to the built-in background instead).
StyleRecord WithBrokenPicture(const std::string& file) {
  WriteBytes(file, {'n', 'o'});
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, file);
  return custom;
}

bool CursorHidden() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::BlankCursor;
}

// The saver's windows on the monitors besides the form's, shown or not.
std::vector<SceneScreen*> OtherScreens(const QWidget& form) {
  std::vector<SceneScreen*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* screen = qobject_cast<SceneScreen*>(w); screen && screen != &form) found.push_back(screen);
  return found;
}

}  // namespace

class SaverScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void saverModeCoversTheScreen();
  void saverModeCoversEveryMonitor();
  void keyOnAnotherMonitor_data();
  void keyOnAnotherMonitor();
  void keyInSaverMode_data();
  void keyInSaverMode();
  void mouseButtonsDoNotEndSaver();
  void cursorMovement_data();
  void cursorMovement();
  void pointerMoveEvents_data();
  void pointerMoveEvents();
  void refusedPasswordKeepsSaverRunning();
  void closingSaverWritesOnlyWhatChanged();
  void failedEngineStartLeavesTimerOff();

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
  void messageOverSaverEndsWithIt();
  void failedSaveAtCloseIsToldOnceTheSaverIsGone();

  void viewerRedrawsOnlyAfterChange();

 private:
  void StartSaver();
  void StartSaverOn(const QList<QRect>& monitors);
  void ShowSaver();

  std::unique_ptr<Screens> s_;
};

void SaverScreenTest::init() { s_ = std::make_unique<Screens>(); }

void SaverScreenTest::cleanup() { s_.reset(); }

void SaverScreenTest::StartSaver() {
  s_->saverScreen.screenSaver.EnterSaverMode();
  ShowSaver();
}

void SaverScreenTest::StartSaverOn(const QList<QRect>& monitors) {
  s_->saverScreen.screenSaver.EnterSaverMode(monitors);
  ShowSaver();
}

void SaverScreenTest::ShowSaver() {
  s_->saverScreen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&s_->saverScreen));
}

void SaverScreenTest::saverModeCoversTheScreen() {
  StartSaver();
  SaverScreen& f = s_->saverScreen;
  QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(f.windowState() & Qt::WindowFullScreen);
  QCOMPARE(f.windowHandle()->screen()->geometry(), f.geometry());
  // What task lists and window overviews show of it.
  QCOMPARE(f.windowHandle()->title(), QStringLiteral("Velmora ScreenSaver"));
  QVERIFY(CursorHidden());
  // Both 70 ms timers drive the scene in saver mode.
  QVERIFY(f.animationTimer.isActive());
  QVERIFY(s_->optionsTimer.isActive());
  QCOMPARE(f.animationTimer.interval(), 70);
  QCOMPARE(s_->optionsTimer.interval(), 70);
  QVERIFY(!s_->optionsDialog.isVisible());
  QCOMPARE(s_->MoleculesInScene(), 120);
  QVERIFY(s_->state().StylesReady);
  QCOMPARE(OtherScreens(f).size(), std::size_t(QGuiApplication::screens().size() - 1));
}

// Monitors given as areas: the X server of the tests has one screen.
const QList<QRect> kTwoMonitors{QRect(0, 0, 640, 512), QRect(640, 0, 400, 300)};

void SaverScreenTest::saverModeCoversEveryMonitor() {
  StartSaverOn(kTwoMonitors);
  SaverScreen& f = s_->saverScreen;
  QCOMPARE(f.geometry(), kTwoMonitors[0]);

  const std::vector<SceneScreen*> others = OtherScreens(f);
  QCOMPARE(others.size(), std::size_t{1});
  SceneScreen& other = *others.front();
  QVERIFY(QTest::qWaitForWindowExposed(&other));
  QCOMPARE(other.geometry(), kTwoMonitors[1]);
  QVERIFY(other.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(other.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(other.windowState() & Qt::WindowFullScreen);
  QVERIFY(CursorHidden());

  // One scene, seen through one camera in both: a step redraws both viewers.
  f.animationTimer.SetEnabled(false);
  s_->optionsTimer.SetEnabled(false);
  QTest::qWait(200);
  FrameCounter onForm(f.sceneViewer);
  FrameCounter onOther(other.Viewer());
  s_->engine.AnimateStep();
  QTRY_VERIFY(onForm.frames > 0 && onOther.frames > 0);
  if (!other.Viewer()->HasContext()) QSKIP("needs an OpenGL context, and none could be made here");
  QCOMPARE(other.Viewer()->Picture().size(), kTwoMonitors[1].size() * other.devicePixelRatio());
}

void SaverScreenTest::keyOnAnotherMonitor_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("ends");
  QTest::newRow("letter") << int(Qt::Key_A) << true;
  QTest::newRow("space") << int(Qt::Key_Space) << true;
  QTest::newRow("shift") << int(Qt::Key_Shift) << false;
}

void SaverScreenTest::keyOnAnotherMonitor() {
  QFETCH(int, key);
  QFETCH(bool, ends);
  StartSaverOn(kTwoMonitors);
  SaverScreen& f = s_->saverScreen;
  SceneScreen* other = OtherScreens(f).front();
  QVERIFY(QTest::qWaitForWindowExposed(other));

  QTest::keyClick(other, static_cast<Qt::Key>(key));
  QCOMPARE(s_->host.verifications, ends ? 1 : 0);
  QCOMPARE(f.isVisible(), !ends);
  QCOMPARE(other->isVisible(), !ends);
  QCOMPARE(CursorHidden(), !ends);
  QVERIFY(!s_->optionsDialog.isVisible());
  QVERIFY2(!QFile::exists(s_->config.StylesFile()), "the saver changed nothing to save");
}

void SaverScreenTest::keyInSaverMode_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("ends");
  QTest::newRow("letter") << int(Qt::Key_A) << true;
  QTest::newRow("digit") << int(Qt::Key_7) << true;
  QTest::newRow("space") << int(Qt::Key_Space) << true;
  QTest::newRow("escape") << int(Qt::Key_Escape) << true;
  QTest::newRow("return") << int(Qt::Key_Return) << true;
  QTest::newRow("shift") << int(Qt::Key_Shift) << false;
  QTest::newRow("control") << int(Qt::Key_Control) << false;
  QTest::newRow("arrow") << int(Qt::Key_Left) << false;
  QTest::newRow("function key") << int(Qt::Key_F1) << false;
}

void SaverScreenTest::keyInSaverMode() {
  QFETCH(int, key);
  QFETCH(bool, ends);
  StartSaver();
  QTest::keyClick(&s_->saverScreen, static_cast<Qt::Key>(key));
  QCOMPARE(s_->saverScreen.isVisible(), !ends);
  QCOMPARE(s_->host.verifications, ends ? 1 : 0);
  QCOMPARE(CursorHidden(), !ends);
  // The form's own key handling (Space opens the options) is not in force.
  QVERIFY(!s_->optionsDialog.isVisible());
}

void SaverScreenTest::mouseButtonsDoNotEndSaver() {
  StartSaver();
  QTest::mouseClick(&s_->saverScreen, Qt::LeftButton);
  QTest::mouseClick(s_->saverScreen.sceneViewer, Qt::RightButton);
  QVERIFY(s_->saverScreen.isVisible());
  QCOMPARE(s_->host.verifications, 0);
}

void SaverScreenTest::cursorMovement_data() {
  QTest::addColumn<int>("dx");
  QTest::addColumn<int>("dy");
  QTest::addColumn<bool>("ends");
  QTest::newRow("one pixel right") << 1 << 0 << true;
  QTest::newRow("one pixel up") << 0 << -1 << true;
  QTest::newRow("far away") << -250 << 400 << true;
  QTest::newRow("still") << 0 << 0 << false;
}

void SaverScreenTest::cursorMovement() {
  QFETCH(int, dx);
  QFETCH(int, dy);
  QFETCH(bool, ends);
  StartSaver();
  QTRY_VERIFY(s_->host.cursorReads >= 2);  // a sample at the start and one poll
  QVERIFY(s_->saverScreen.isVisible());

  s_->host.cursor.x += dx;
  s_->host.cursor.y += dy;
  const int reads = s_->host.cursorReads;
  QTRY_VERIFY(s_->host.cursorReads > reads);
  QCOMPARE(s_->saverScreen.isVisible(), !ends);
  QCOMPARE(s_->host.verifications, ends ? 1 : 0);
}

void SaverScreenTest::pointerMoveEvents_data() {
  QTest::addColumn<QPoint>("by");
  QTest::addColumn<bool>("ends");
  QTest::newRow("one pixel right") << QPoint(1, 0) << true;
  QTest::newRow("far away") << QPoint(-90, 200) << true;
  QTest::newRow("still") << QPoint(0, 0) << false;
}

// The toolkit's own move events, over the viewer or the other monitors'
// windows, end the saver where no poll sees the pointer (the host's cursor
// stands still here). The first only tells where the pointer is.
void SaverScreenTest::pointerMoveEvents() {
  QFETCH(QPoint, by);
  QFETCH(bool, ends);
  StartSaverOn(kTwoMonitors);
  SaverScreen& f = s_->saverScreen;
  SceneScreen* other = OtherScreens(f).front();
  const auto moveOver = [](QWidget* widget, QPoint global) {
    QMouseEvent move(QEvent::MouseMove, QPointF(widget->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  };
  const QPoint start(700, 100);
  moveOver(other->Viewer(), start);
  moveOver(f.sceneViewer, start);
  QVERIFY(f.isVisible());
  moveOver(other->Viewer(), start + by);
  QCOMPARE(s_->host.verifications, ends ? 1 : 0);
  QCOMPARE(f.isVisible(), !ends);
  QCOMPARE(other->isVisible(), !ends);
  QCOMPARE(CursorHidden(), !ends);
}

void SaverScreenTest::refusedPasswordKeepsSaverRunning() {
  StartSaver();
  s_->host.allow = false;
  QTest::keyClick(&s_->saverScreen, Qt::Key_A);
  QCOMPARE(s_->host.verifications, 1);
  QVERIFY(s_->saverScreen.isVisible());
  QVERIFY(CursorHidden());
  QVERIFY(s_->saverScreen.animationTimer.isActive());
  QVERIFY(!QFile::exists(s_->config.StylesFile()));

  // The poll goes on and the next movement asks again.
  s_->host.cursor.x += 1;
  QTRY_COMPARE(s_->host.verifications, 2);
  QVERIFY(s_->saverScreen.isVisible());

  s_->host.allow = true;
  s_->host.cursor.y += 1;
  QTRY_VERIFY(!s_->saverScreen.isVisible());
  QCOMPARE(s_->host.verifications, 3);
  QVERIFY(!CursorHidden());
  QVERIFY2(!QFile::exists(s_->config.StylesFile()), "the saver changed nothing to save");
}

void SaverScreenTest::closingSaverWritesOnlyWhatChanged() {
  const std::filesystem::path file = s_->config.StylesFile().toStdString();
  StyleRecord custom = Style("", 120);
  custom.Set(Field::SelectedStyleIndex, 1);
  WriteStylesFile(s_->config.StylesFile(), {custom, Style("A", 60), Style("B", 70)});
  const auto date = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(file, date);
  const std::vector<StyleRecord> old = ReadStylesFile(s_->config.StylesFile());

  StartSaver();
  QTest::keyClick(&s_->saverScreen, Qt::Key_Q);
  QVERIFY(!s_->saverScreen.isVisible());
  QVERIFY(ReadStylesFile(s_->config.StylesFile()) == old);
  QVERIFY(std::filesystem::last_write_time(file) == date);
  QCOMPARE(s_->saverScreen.ReportCloseSave(0), 0);

  // A style deleted in the dialog over the screen (Space outside saver mode) is
  // written as it closes.
  s_.reset();  // its folder goes before the next one is made
  s_ = std::make_unique<Screens>();
  WriteStylesFile(s_->config.StylesFile(), {custom, Style("A", 60), Style("B", 70)});
  s_->saverScreen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&s_->saverScreen));
  s_->session.DeleteStyle();
  s_->saverScreen.close();
  const std::vector<StyleRecord> saved = ReadStylesFile(s_->config.StylesFile());
  QCOMPARE(saved.size(), std::size_t{2});
  QCOMPARE(saved[1].Text(Field::StyleName), std::string("B"));
  QCOMPARE(saved[0].Byte(592), std::uint8_t{0});
  QCOMPARE(s_->saverScreen.ReportCloseSave(0), 0);
}

void SaverScreenTest::failedEngineStartLeavesTimerOff() {
  const std::string broken = s_->config.Path().toStdString() + "/broken.jpg";
  WriteStylesFile(s_->config.StylesFile(), {WithBrokenPicture(broken)});
  QString shown;
  bool onTop = false;
  const auto answered = AnswerModal("QMessageBox", [&](QWidget* box) {
    shown = qobject_cast<QMessageBox*>(box)->text();
    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    qobject_cast<QMessageBox*>(box)->accept();
  });
  StartSaver();
  QTRY_VERIFY(*answered);
  QCOMPARE(shown, QString::fromStdString(ErrorText(broken + ": Not a JPEG file: starts with 0x6e 0x6f", broken)));
  QVERIFY2(onTop, "the message stands above the saver");
  QVERIFY(s_->saverScreen.isVisible());
  QVERIFY(!s_->saverScreen.animationTimer.isActive());
  QVERIFY(s_->optionsTimer.isActive());  // enabled by the dialog's fill before the build failed
  QVERIFY(!s_->state().StylesReady);
}

void SaverScreenTest::previewGoesIntoHostWindow() {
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

void SaverScreenTest::previewKeepsToHostWindowSize() {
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

void SaverScreenTest::coveringSize_data() {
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

void SaverScreenTest::coveringSize() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(double, ratio);
  QFETCH(QSize, size);
  QCOMPARE(CoveringSize(WindowSize{width, height}, ratio), size);
}

void SaverScreenTest::previewEndsWhenHostWindowGoes() {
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

void SaverScreenTest::previewRefusesUnknownWindow() {
  QVERIFY(!s_->saverScreen.screenSaver.EnterPreviewMode(0));
  QVERIFY(!s_->saverScreen.windowHandle() || !s_->saverScreen.windowHandle()->parent());
}

void SaverScreenTest::keyOutsideSaverMode_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("opens");
  QTest::newRow("space") << int(Qt::Key_Space) << true;
  QTest::newRow("letter") << int(Qt::Key_A) << false;
  QTest::newRow("return") << int(Qt::Key_Return) << false;
  QTest::newRow("shift") << int(Qt::Key_Shift) << false;
}

void SaverScreenTest::keyOutsideSaverMode() {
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
void SaverScreenTest::dialogFromSpaceShowsItsPreview() {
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

void SaverScreenTest::configurationPathShowsDialogModally() {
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

void SaverScreenTest::configurationPathOpensDialogAfterFailedStart_data() {
  QTest::addColumn<bool>("unreadableFile");
  QTest::newRow("a picture that cannot be loaded") << false;
  QTest::newRow("a styles file that cannot be read") << true;
}

// The dialog that can mend the settings opens after the message: on the loaded
// settings after a failed build, on the defaults after a failed load, whose
// file OK then leaves as it is.
void SaverScreenTest::configurationPathOpensDialogAfterFailedStart() {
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

// Over the saver a message never waits for an answer: the saver still ends
// on the first key, typed into the message or not, and takes the message along.
void SaverScreenTest::messageOverSaverEndsWithIt() {
  WriteStylesFile(s_->config.StylesFile(), {WithBrokenPicture(s_->config.Path().toStdString() + "/broken.jpg")});
  StartSaver();
  QMessageBox* box = nullptr;
  QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
  QVERIFY(box->isVisible());
  QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QPointer<QMessageBox> watched(box);
  QTest::keyClick(box, Qt::Key_Q);
  QVERIFY(!s_->saverScreen.isVisible());
  QTRY_VERIFY(!watched || !watched->isVisible());
  QCOMPARE(s_->host.verifications, 1);
}

// A save that fails as the saver closes: the saver is gone at once, and the
// message comes once the event loop has ended, with a status that is not 0.
void SaverScreenTest::failedSaveAtCloseIsToldOnceTheSaverIsGone() {
  const QString blocker = s_->config.Path() + QStringLiteral("/plain");
  WriteStylesFile(blocker, {});
  qputenv("VELMORA_CONFIG_DIR", blocker.toLocal8Bit());
  StartSaver();
  // A change that the close must save: the preview box, as the dialog's handler sets it.
  s_->session.PreviewOnStyleChangeToggled(false);
  QTest::keyClick(&s_->saverScreen, Qt::Key_Q);
  QVERIFY(!s_->saverScreen.isVisible());
  for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<QMessageBox*>(w) || !w->isVisible());

  QString shown;
  bool onTop = false;
  bool saverShown = true;
  const auto answered = AnswerModal("QMessageBox", [&](QWidget* box) {
    shown = qobject_cast<QMessageBox*>(box)->text();
    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    saverShown = s_->saverScreen.isVisible();
    qobject_cast<QMessageBox*>(box)->accept();
  });
  QCOMPARE(s_->saverScreen.ReportCloseSave(0), kStylesNotSavedStatus);
  QVERIFY(*answered);
  const std::string file = (blocker + QStringLiteral("/QuvaneStyles.dat")).toStdString();
  QCOMPARE(shown, QString::fromStdString(ErrorText("Could not save the styles to " + file + ": Not a directory", file)));
  QVERIFY(onTop);
  QVERIFY(!saverShown);
}

void SaverScreenTest::viewerRedrawsOnlyAfterChange() {
  SaverScreen& f = s_->saverScreen;
  SceneViewer* viewer = f.sceneViewer;
  FrameCounter counter(viewer);
  f.resize(320, 240);
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  // The scene stands still from here on.
  f.animationTimer.SetEnabled(false);
  s_->optionsTimer.SetEnabled(false);
  const QImage frame = viewer->Picture();
  if (!viewer->HasContext()) QSKIP("needs an OpenGL context, and none could be made here");
  QCOMPARE(frame.size(), viewer->size() * viewer->devicePixelRatio());
  // The background is picture 1 of the test pictures, drawn in its own colours.
  int background = 0;
  for (int y = 0; y < frame.height(); y += 4)
    for (int x = 0; x < frame.width(); x += 4) background += frame.pixelColor(x, y) == QColor(10, 100, 200);
  QVERIFY2(background > 0, "the background picture is drawn");

  // Reading the picture shows nothing; the window's first exposure and the
  // steps before the timers stopped do.
  QTRY_VERIFY(counter.frames > 0);
  QTest::qWait(200);
  const int still = counter.frames;
  QTest::qWait(500);
  QCOMPARE(counter.frames, still);

  s_->engine.AnimateStep();
  QTRY_VERIFY(counter.frames > still);
  const int afterStep = counter.frames;
  QTest::qWait(500);
  QCOMPARE(counter.frames, afterStep);
}

QTEST_MAIN(SaverScreenTest)
#include "saver_screen_test.moc"
