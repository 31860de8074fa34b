// What ends the saver and what does not: typed keys and cursor movement end it,
// on any monitor, after the password; mouse buttons and lone modifiers do not.
// Its close writes only what changed, and takes its messages along.

#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

#include "error_text.h"
#include "saver_screen_fixture.h"
#include "scene_viewer.h"

#include <chrono>
#include <filesystem>

using namespace velmora;
using namespace velmora::test;

class SaverScreenEndingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { s_ = std::make_unique<Screens>(); }
  void cleanup() { s_.reset(); }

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

  void messageOverSaverEndsWithIt();
  void failedSaveAtCloseIsToldOnceTheSaverIsGone();

 private:
  std::unique_ptr<Screens> s_;
};

void SaverScreenEndingTest::keyOnAnotherMonitor_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("ends");
  QTest::newRow("letter") << int(Qt::Key_A) << true;
  QTest::newRow("space") << int(Qt::Key_Space) << true;
  QTest::newRow("shift") << int(Qt::Key_Shift) << false;
}

void SaverScreenEndingTest::keyOnAnotherMonitor() {
  QFETCH(int, key);
  QFETCH(bool, ends);
  StartSaverOn(*s_, kTwoMonitors);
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

void SaverScreenEndingTest::keyInSaverMode_data() {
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

void SaverScreenEndingTest::keyInSaverMode() {
  QFETCH(int, key);
  QFETCH(bool, ends);
  StartSaver(*s_);
  QTest::keyClick(&s_->saverScreen, static_cast<Qt::Key>(key));
  QCOMPARE(s_->saverScreen.isVisible(), !ends);
  QCOMPARE(s_->host.verifications, ends ? 1 : 0);
  QCOMPARE(CursorHidden(), !ends);
  // The form's own key handling (Space opens the options) is not in force.
  QVERIFY(!s_->optionsDialog.isVisible());
}

void SaverScreenEndingTest::mouseButtonsDoNotEndSaver() {
  StartSaver(*s_);
  QTest::mouseClick(&s_->saverScreen, Qt::LeftButton);
  QTest::mouseClick(s_->saverScreen.sceneViewer, Qt::RightButton);
  QVERIFY(s_->saverScreen.isVisible());
  QCOMPARE(s_->host.verifications, 0);
}

void SaverScreenEndingTest::cursorMovement_data() {
  QTest::addColumn<int>("dx");
  QTest::addColumn<int>("dy");
  QTest::addColumn<bool>("ends");
  QTest::newRow("one pixel right") << 1 << 0 << true;
  QTest::newRow("one pixel up") << 0 << -1 << true;
  QTest::newRow("far away") << -250 << 400 << true;
  QTest::newRow("still") << 0 << 0 << false;
}

void SaverScreenEndingTest::cursorMovement() {
  QFETCH(int, dx);
  QFETCH(int, dy);
  QFETCH(bool, ends);
  StartSaver(*s_);
  QTRY_VERIFY(s_->host.cursorReads >= 2);  // a sample at the start and one poll
  QVERIFY(s_->saverScreen.isVisible());

  s_->host.cursor.x += dx;
  s_->host.cursor.y += dy;
  const int reads = s_->host.cursorReads;
  QTRY_VERIFY(s_->host.cursorReads > reads);
  QCOMPARE(s_->saverScreen.isVisible(), !ends);
  QCOMPARE(s_->host.verifications, ends ? 1 : 0);
}

void SaverScreenEndingTest::pointerMoveEvents_data() {
  QTest::addColumn<QPoint>("by");
  QTest::addColumn<bool>("ends");
  QTest::newRow("one pixel right") << QPoint(1, 0) << true;
  QTest::newRow("far away") << QPoint(-90, 200) << true;
  QTest::newRow("still") << QPoint(0, 0) << false;
}

// The toolkit's own move events, over the viewer or the other monitors'
// windows, end the saver where no poll sees the pointer (the host's cursor
// stands still here). The first only tells where the pointer is.
void SaverScreenEndingTest::pointerMoveEvents() {
  QFETCH(QPoint, by);
  QFETCH(bool, ends);
  StartSaverOn(*s_, kTwoMonitors);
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

void SaverScreenEndingTest::refusedPasswordKeepsSaverRunning() {
  StartSaver(*s_);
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

void SaverScreenEndingTest::closingSaverWritesOnlyWhatChanged() {
  const std::filesystem::path file = s_->config.StylesFile().toStdString();
  StyleRecord custom = Style("", 120);
  custom.Set(Field::SelectedStyleIndex, 1);
  WriteStylesFile(s_->config.StylesFile(), {custom, Style("A", 60), Style("B", 70)});
  const auto date = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(file, date);
  const std::vector<StyleRecord> old = ReadStylesFile(s_->config.StylesFile());

  StartSaver(*s_);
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

// Over the saver a message never waits for an answer: the saver still ends
// on the first key, typed into the message or not, and takes the message along.
void SaverScreenEndingTest::messageOverSaverEndsWithIt() {
  WriteStylesFile(s_->config.StylesFile(), {WithBrokenPicture(s_->config.Path().toStdString() + "/broken.jpg")});
  StartSaver(*s_);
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
void SaverScreenEndingTest::failedSaveAtCloseIsToldOnceTheSaverIsGone() {
  const QString blocker = s_->config.Path() + QStringLiteral("/plain");
  WriteStylesFile(blocker, {});
  qputenv("VELMORA_CONFIG_DIR", blocker.toLocal8Bit());
  StartSaver(*s_);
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

QTEST_MAIN(SaverScreenEndingTest)
#include "saver_screen_ending_test.moc"
