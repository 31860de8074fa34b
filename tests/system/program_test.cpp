// The program itself, run as the screen-saver host runs it.

#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "screens_fixture.h"
#include "x11_windows.h"

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void endsWithStatus_data();
  void endsWithStatus();
  void previewEndsWithItsHostWindow();
  void saverEndsOnMouseMovement_data();
  void saverEndsOnMouseMovement();
  void saverEndsOnInputAfterAFailedStart_data();
  void saverEndsOnInputAfterAFailedStart();
  void optionsWindowCarriesItsOwnCaptionAndTheIcon();
  void aSecondSaverLeavesTheScreenToTheFirst();

 private:
  QProcessEnvironment Environment(bool withDisplay) const;
  // meanwhile runs once the saver has settled, before the cursor moves.
  void RunSaverUntilTheMouseMoves(int settleMs, const std::function<void()>& meanwhile = {}) const;

  std::unique_ptr<QTemporaryDir> config_;
};

void ProgramTest::init() { config_ = std::make_unique<QTemporaryDir>(); }

QProcessEnvironment ProgramTest::Environment(bool withDisplay) const {
  return velmora::test::ProgramEnvironment(config_->path(), withDisplay);
}

// Starts the saver, gives it settleMs to show, then moves the cursor by one pixel
// at a time until a poll of the saver's has seen it: it must end with status 0.
void ProgramTest::RunSaverUntilTheMouseMoves(int settleMs, const std::function<void()>& meanwhile) const {
  const QPoint start(400, 300);
  QCursor::setPos(start);
  QProcess program;
  program.setProcessEnvironment(Environment(true));
  program.start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("/s")});
  QVERIFY(program.waitForStarted());
  QVERIFY(!program.waitForFinished(settleMs));
  if (meanwhile) meanwhile();
  for (int step = 1; program.state() != QProcess::NotRunning && step <= 60; ++step) {
    QCursor::setPos(start + QPoint(step % 2, 0));
    program.waitForFinished(500);
  }
  QCOMPARE(program.state(), QProcess::NotRunning);
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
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
  // Said in one line, before the toolkit would abort.
  QTest::newRow("options dialog without a display")
      << QStringList{} << false << 1 << "velmora: needs a graphical session" << "";
  QTest::newRow("saver without a display") << QStringList{"/s"} << false << 1 << "needs a graphical session" << "";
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

void ProgramTest::saverEndsOnMouseMovement_data() {
  QTest::addColumn<int>("records");  // 0: no styles file
  QTest::addColumn<int>("tail");
  QTest::addColumn<int>("selected");
  QTest::addColumn<bool>("savedMeanwhile");
  QTest::newRow("no styles file") << 0 << 0 << 0 << false;
  QTest::newRow("300 records and part of another") << 300 << 100 << 0 << false;
  QTest::newRow("a named style selected") << 3 << 0 << 2 << false;
  QTest::newRow("a style saved by another process meanwhile") << 3 << 0 << 1 << true;
}

// The saver changes no setting, so it ends without writing: the styles file keeps
// what it holds and its date, also what another process saved while it ran.
void ProgramTest::saverEndsOnMouseMovement() {
  QFETCH(int, records);
  QFETCH(int, tail);
  QFETCH(int, selected);
  QFETCH(bool, savedMeanwhile);
  const QString styles = config_->filePath(QStringLiteral("QuvaneStyles.dat"));
  const std::filesystem::path path = styles.toStdString();
  QByteArray expected;
  std::filesystem::file_time_type date;
  const auto save = [&](int count) {
    std::vector<velmora::StyleRecord> table;
    for (int i = 0; i < count; ++i)
      table.push_back(velmora::test::Style(i == 0 ? "" : "S" + std::to_string(i), 40 + i % 100));
    table[0].Set(velmora::Field::SelectedStyleIndex, selected);
    velmora::test::WriteStylesFile(styles, table);
    QFile file(styles);
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray(tail, '\x5A'));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    expected = file.readAll();
    date = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::seconds(count);
    std::filesystem::last_write_time(path, date);
  };
  if (records > 0) save(records);
  RunSaverUntilTheMouseMoves(2000, [&] {
    if (savedMeanwhile) save(records + 1);
  });
  if (QTest::currentTestFailed()) return;
  if (records == 0) {
    QVERIFY(!QFile::exists(styles));
    return;
  }
  QFile file(styles);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll() == expected);
  QVERIFY(std::filesystem::last_write_time(path) == date);
}

void ProgramTest::saverEndsOnInputAfterAFailedStart_data() {
  QTest::addColumn<bool>("unreadableFile");
  QTest::newRow("a damaged picture") << false;
  QTest::newRow("a styles file that cannot be read") << true;
}

// The message of a failed start stands over the saver, which still ends on the
// first movement; a styles file that could not be read is left as it was.
void ProgramTest::saverEndsOnInputAfterAFailedStart() {
  QFETCH(bool, unreadableFile);
  const QString styles = config_->filePath(QStringLiteral("QuvaneStyles.dat"));
  if (unreadableFile) {
    QVERIFY(::mkfifo(QFile::encodeName(styles).constData(), 0600) == 0);
  } else {
    const QString picture = config_->filePath(QStringLiteral("cut.jpg"));
    QFile cut(picture);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write("\xFF\xD8\xFF\xE0", 4);  // a JPEG's first bytes and nothing more
    cut.close();
    velmora::StyleRecord custom = velmora::test::Style("", 120);
    custom.Set(velmora::Field::UseCustomImage, 1);
    custom.SetText(velmora::Field::CustomImagePath, picture.toStdString());
    velmora::test::WriteStylesFile(styles, {custom});
  }
  RunSaverUntilTheMouseMoves(3000);
  if (QTest::currentTestFailed()) return;
  struct stat st {};
  QVERIFY(::lstat(QFile::encodeName(styles).constData(), &st) == 0);
  QCOMPARE(S_ISFIFO(st.st_mode), unreadableFile);
}

// The dialog's title is its own caption, with no application name after it, and
// the window carries the program's icon in the sizes title bars ask for.
void ProgramTest::optionsWindowCarriesItsOwnCaptionAndTheIcon() {
  QProcess program;
  program.setProcessEnvironment(Environment(true));
  program.start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("/c")});
  QVERIFY(program.waitForStarted());
  const auto shown = [] {
    for (const velmora::test::ChildWindow& w : velmora::test::ChildWindows(velmora::test::ScreenRoot()))
      if (w.viewable && w.title.startsWith(QStringLiteral("Velmora ScreenSaver options"))) return w;
    return velmora::test::ChildWindow{};
  };
  QTRY_VERIFY_WITH_TIMEOUT(shown().id != 0, 30000);
  const velmora::test::ChildWindow dialog = shown();
  program.kill();
  program.waitForFinished(10000);
  QCOMPARE(dialog.title, QStringLiteral("Velmora ScreenSaver options"));
  QVERIFY2(std::find(dialog.icons.begin(), dialog.icons.end(), 32) != dialog.icons.end(),
           qPrintable(QStringLiteral("%1 pictures in the icon").arg(dialog.icons.size())));
}

// One saver at a time: a second /s ends at once with status 0 and at most one
// line, the first one goes on; once the first is gone, even killed, the next
// one runs.
void ProgramTest::aSecondSaverLeavesTheScreenToTheFirst() {
  const auto saver = [this] {
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(Environment(true));
    program->start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("/s")});
    return program;
  };
  const std::unique_ptr<QProcess> first = saver();
  QVERIFY(first->waitForStarted());
  QVERIFY(!first->waitForFinished(2000));

  const std::unique_ptr<QProcess> second = saver();
  QVERIFY(second->waitForFinished(10000));
  QCOMPARE(second->exitStatus(), QProcess::NormalExit);
  QCOMPARE(second->exitCode(), 0);
  const QByteArray said = second->readAllStandardError().trimmed();
  QVERIFY2(!said.contains('\n'), said.constData());
  QCOMPARE(first->state(), QProcess::Running);

  first->kill();
  QVERIFY(first->waitForFinished());
  const std::unique_ptr<QProcess> next = saver();
  QVERIFY(next->waitForStarted());
  QVERIFY2(!next->waitForFinished(2000), next->readAllStandardError().constData());
  next->kill();
  next->waitForFinished();
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
