// The program itself, run as the screen-saver host runs it.

#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "screens_fixture.h"

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void endsWithStatus_data();
  void endsWithStatus();
  void previewEndsWithItsHostWindow();
  void saverEndsOnMouseMovement();

 private:
  QProcessEnvironment Environment(bool withDisplay) const;

  std::unique_ptr<QTemporaryDir> config_;
};

void ProgramTest::init() { config_ = std::make_unique<QTemporaryDir>(); }

QProcessEnvironment ProgramTest::Environment(bool withDisplay) const {
  return velmora::test::ProgramEnvironment(config_->path(), withDisplay);
}

void ProgramTest::endsWithStatus_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("withDisplay");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("writes");
  QTest::newRow("preview into window 0") << QStringList{"/p", "0"} << true << 1 << "no window 0" << "";
  QTest::newRow("preview into a handle that is no number")
      << QStringList{"/p", "abc"} << true << 1 << "no window 0" << "";
  QTest::newRow("preview into a window that does not exist")
      << QStringList{"/p", "2147483647"} << true << 1 << "no window 2147483647" << "";
  QTest::newRow("password change shows nothing and ends")
      << QStringList{"/a", "1234"} << false << 0 << "" << "";
  QTest::newRow("scene dump runs before any display is needed")
      << QStringList{"--dump-scene", "scene.json"} << false << 0 << "" << "scene.json";
}

void ProgramTest::endsWithStatus() {
  QFETCH(QStringList, args);
  QFETCH(bool, withDisplay);
  QFETCH(int, status);
  QFETCH(QString, message);
  QFETCH(QString, writes);

  QProcess program;
  program.setProcessEnvironment(Environment(withDisplay));
  program.setWorkingDirectory(config_->path());
  program.start(QStringLiteral(VELMORA_PROGRAM), args);
  QVERIFY(program.waitForFinished(60000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  QVERIFY2(program.exitCode() == status, qPrintable(errors));
  if (!message.isEmpty()) QVERIFY2(errors.contains(message), qPrintable(errors));
  if (!writes.isEmpty()) QVERIFY(QFile::exists(config_->filePath(writes)));
  QVERIFY(!QFile::exists(config_->filePath(QStringLiteral("QuvaneStyles.dat"))));
}

void ProgramTest::previewEndsWithItsHostWindow() {
  auto host = std::make_unique<QWidget>();
  host->resize(160, 120);
  host->show();
  QVERIFY(QTest::qWaitForWindowExposed(host.get()));

  QProcess program;
  program.setProcessEnvironment(Environment(true));
  program.start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("/p"), QString::number(host->winId())});
  QVERIFY(program.waitForStarted());
  // Still drawing while its window is there.
  QVERIFY(!program.waitForFinished(3000));

  host.reset();
  // The event loop sends the window's destruction to the X server.
  QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
}

void ProgramTest::saverEndsOnMouseMovement() {
  const QPoint start(400, 300);
  QCursor::setPos(start);
  QProcess program;
  program.setProcessEnvironment(Environment(true));
  program.start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("/s")});
  QVERIFY(program.waitForStarted());
  QVERIFY(!program.waitForFinished(2000));

  // Keep moving by one pixel until a poll of the saver's has seen it.
  for (int step = 1; program.state() != QProcess::NotRunning && step <= 60; ++step) {
    QCursor::setPos(start + QPoint(step % 2, 0));
    program.waitForFinished(500);
  }
  QCOMPARE(program.state(), QProcess::NotRunning);
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  // The saver screen writes the styles file when it closes.
  QFile file(config_->filePath(QStringLiteral("QuvaneStyles.dat")));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.size(), qint64{656});
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
