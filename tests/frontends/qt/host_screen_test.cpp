// The screen of host runs, in the test's process: in a window of the host's it
// leaves every input to the host, the frame rate counts the frames drawn, its
// own window is an ordinary one, and nothing of it writes the styles file. The
// screen shows the viewer's picture with the frame rate above it.

#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include "fps_overlay.h"
#include "host_screen.h"
#include "run_start.h"
#include "scene_viewer.h"
#include "screens_fixture.h"

using namespace velmora;
using namespace velmora::test;

class HostScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void inputIsLeftToTheHost_data();
  void inputIsLeftToTheHost();
  void frameRateCountsFramesDrawn_data();
  void frameRateCountsFramesDrawn();
  void frameRateStandsAboveThePicture();
  void ownWindowIsAnOrdinaryWindow();
  void endsWhenHostWindowGoes();

 private:
  // The engine started as a host run starts it, and the screen made.
  HostScreen& Start(bool showFps);
  // The screen inside a window of the test's, shown.
  void ShowInHostWindow();

  std::unique_ptr<Screens> s_;
  std::unique_ptr<QWidget> host_window_;
  std::unique_ptr<HostScreen> screen_;
};

void HostScreenTest::init() { s_ = std::make_unique<Screens>(); }

void HostScreenTest::cleanup() {
  screen_.reset();
  host_window_.reset();
  s_.reset();
}

HostScreen& HostScreenTest::Start(bool showFps) {
  if (StartEngineForRun(s_->session, s_->state(), {})) qFatal("the engine did not start");
  screen_ = std::make_unique<HostScreen>(s_->engine, s_->session, s_->host, showFps);
  screen_->animationTimer.SetEnabled(true);
  return *screen_;
}

void HostScreenTest::ShowInHostWindow() {
  host_window_ = std::make_unique<QWidget>();
  host_window_->resize(240, 180);
  host_window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(host_window_.get()));
  QVERIFY(screen_->EnterHostWindow(static_cast<NativeWindow>(host_window_->winId())));
  screen_->show();
  QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
  QCOMPARE(screen_->geometry(), QRect(0, 0, 240, 180));
}

void HostScreenTest::inputIsLeftToTheHost_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("letter") << int(Qt::Key_A);
  QTest::newRow("space, which opens the options elsewhere") << int(Qt::Key_Space);
  QTest::newRow("escape") << int(Qt::Key_Escape);
}

void HostScreenTest::inputIsLeftToTheHost() {
  QFETCH(int, key);
  HostScreen& screen = Start(false);
  ShowInHostWindow();
  QCOMPARE(screen.cursor().shape(), Qt::BlankCursor);

  QTest::keyClick(&screen, static_cast<Qt::Key>(key));
  QTest::mouseClick(screen.Viewer(), Qt::LeftButton);
  s_->host.cursor.x += 7;
  QTest::qWait(2 * SaverPolicy::kCursorPollMs);

  QVERIFY(screen.isVisible());
  QVERIFY(screen.Viewer()->isVisible());
  QVERIFY(screen.animationTimer.isActive());
  QVERIFY(!s_->optionsDialog.isVisible());
  QCOMPARE(s_->host.verifications, 0);
  QCOMPARE(s_->host.cursorReads, 0);
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);

  screen_.reset();
  QVERIFY(!QFile::exists(s_->config.StylesFile()));
}

void HostScreenTest::frameRateCountsFramesDrawn_data() {
  QTest::addColumn<bool>("animated");
  QTest::addColumn<bool>("seen");
  QTest::newRow("animated scene") << true << true;
  QTest::newRow("still scene: nothing is drawn") << false << true;
  QTest::newRow("animated scene, viewer hidden: nothing is drawn") << true << false;
}

void HostScreenTest::frameRateCountsFramesDrawn() {
  QFETCH(bool, animated);
  QFETCH(bool, seen);
  HostScreen& screen = Start(true);
  ShowInHostWindow();
  auto* rate = screen.findChild<QLabel*>(QStringLiteral("FpsOverlay"));
  QVERIFY(rate);
  QVERIFY(!rate->isVisible());  // no rate before a second has passed
  if (!animated) {
    screen.animationTimer.SetEnabled(false);
    s_->optionsTimer.SetEnabled(false);
  }
  QTRY_VERIFY_WITH_TIMEOUT(rate->isVisible(), 5000);
  if (!seen) screen.Viewer()->hide();
  int frames = 0;
  connect(screen.Viewer(), &SceneViewer::Drawn, this, [&frames] { ++frames; });

  // Two more rates: the last is over a whole second of what is counted here.
  QTest::qWait(2 * FpsOverlay::kUpdateMs + 200);
  const QRegularExpressionMatch shown = QRegularExpression(QStringLiteral("^(\\d+\\.\\d) fps$")).match(rate->text());
  QVERIFY2(shown.hasMatch(), qPrintable(rate->text()));
  if (animated && seen) {
    QVERIFY2(shown.captured(1).toDouble() > 0.0, qPrintable(rate->text()));
    QVERIFY(frames > 0);
  } else {
    QCOMPARE(rate->text(), QStringLiteral("0.0 fps"));
    QCOMPARE(frames, 0);
  }
  QCOMPARE(rate->parentWidget(), screen.Viewer());
  QVERIFY(rate->x() < 20 && rate->y() < 20);
}

void HostScreenTest::frameRateStandsAboveThePicture() {
  HostScreen& screen = Start(true);
  ShowInHostWindow();
  auto* rate = screen.findChild<QLabel*>(QStringLiteral("FpsOverlay"));
  QVERIFY(rate);
  QTRY_VERIFY_WITH_TIMEOUT(rate->isVisible(), 5000);
  screen.animationTimer.SetEnabled(false);
  s_->optionsTimer.SetEnabled(false);
  QTest::qWait(200);  // the frames asked for before are drawn
  SceneViewer* viewer = screen.Viewer();
  const QImage picture = viewer->Picture();
  if (!viewer->HasContext()) QSKIP("needs an OpenGL context, and none could be made here");

  // The rate as the label draws itself (its text changes once a second); around
  // it, the scene's picture.
  QTRY_COMPARE(DifferingPixels(ShownOnScreen(*rate), rate->grab().toImage()), 0);
  QCOMPARE(DifferingPixels(ShownOnScreen(*viewer), picture, rate->geometry()), 0);
}

void HostScreenTest::ownWindowIsAnOrdinaryWindow() {
  HostScreen& screen = Start(false);
  screen.EnterOwnWindow();
  screen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&screen));
  QVERIFY(!(screen.windowFlags() & Qt::FramelessWindowHint));
  QVERIFY(!(screen.windowFlags() & Qt::WindowStaysOnTopHint));
  QVERIFY(!screen.windowHandle()->parent());
  QCOMPARE(screen.windowTitle(), QStringLiteral("Velmora ScreenSaver"));
  QVERIFY(screen.minimumSize() != screen.maximumSize());
  screen.resize(300, 200);
  QTRY_COMPARE(screen.size(), QSize(300, 200));

  QTest::keyClick(&screen, Qt::Key_Space);
  QVERIFY(!s_->optionsDialog.isVisible());
  QVERIFY(screen.close());
  QVERIFY(!QFile::exists(s_->config.StylesFile()));
}

void HostScreenTest::endsWhenHostWindowGoes() {
  HostScreen& screen = Start(false);
  ShowInHostWindow();
  QSignalSpy gone(&screen, &HostScreen::HostWindowGone);
  QTest::qWait(2 * HostWindowWatch::kWatchMs);
  QCOMPARE(gone.count(), 0);

  screen.hide();
  host_window_.reset();
  QTRY_COMPARE(gone.count(), 1);
}

QTEST_MAIN(HostScreenTest)
#include "host_screen_test.moc"
