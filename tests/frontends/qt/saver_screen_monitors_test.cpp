// The saver screen in saver mode: full screen and on top on every monitor, one
// scene drawn on all of them, a start that fails, and the viewer's redrawing.

#include <QMessageBox>
#include <QWindow>
#include <QtTest>

#include "error_text.h"
#include "saver_screen_fixture.h"
#include "scene_viewer.h"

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

}  // namespace

class SaverScreenMonitorsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { s_ = std::make_unique<Screens>(); }
  void cleanup() { s_.reset(); }

  void saverModeCoversTheScreen();
  void saverModeCoversEveryMonitor();
  void failedEngineStartLeavesTimerOff();

  void viewerRedrawsOnlyAfterChange();

 private:
  std::unique_ptr<Screens> s_;
};

void SaverScreenMonitorsTest::saverModeCoversTheScreen() {
  StartSaver(*s_);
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

void SaverScreenMonitorsTest::saverModeCoversEveryMonitor() {
  StartSaverOn(*s_, kTwoMonitors);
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

void SaverScreenMonitorsTest::failedEngineStartLeavesTimerOff() {
  const std::string broken = s_->config.Path().toStdString() + "/broken.jpg";
  WriteStylesFile(s_->config.StylesFile(), {WithBrokenPicture(broken)});
  QString shown;
  bool onTop = false;
  const auto answered = AnswerModal("QMessageBox", [&](QWidget* box) {
    shown = qobject_cast<QMessageBox*>(box)->text();
    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    qobject_cast<QMessageBox*>(box)->accept();
  });
  StartSaver(*s_);
  QTRY_VERIFY(*answered);
  QCOMPARE(shown, QString::fromStdString(ErrorText(broken + ": Not a JPEG file: starts with 0x6e 0x6f", broken)));
  QVERIFY2(onTop, "the message stands above the saver");
  QVERIFY(s_->saverScreen.isVisible());
  QVERIFY(!s_->saverScreen.animationTimer.isActive());
  QVERIFY(s_->optionsTimer.isActive());  // enabled by the dialog's fill before the build failed
  QVERIFY(!s_->state().StylesReady);
}

void SaverScreenMonitorsTest::viewerRedrawsOnlyAfterChange() {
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

QTEST_MAIN(SaverScreenMonitorsTest)
#include "saver_screen_monitors_test.moc"
