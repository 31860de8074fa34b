// The program itself, run as an X screen-saver host runs it: it draws into the
// host's window, keeps to that window's size, ends on the host's signal or
// with the window, leaves the styles file alone, and refuses a bad command line.

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <csignal>
#include <optional>

#include "screens_fixture.h"
#include "x11_windows.h"

using namespace velmora;
using namespace velmora::test;

namespace {

constexpr int kFirstFrameMs = 30000;  // from the start, on a busy machine
constexpr int kFollowMs = 10000;      // from a change of the host's window
constexpr int kEndMs = 5000;          // from the signal to the program's end
constexpr QRgb kHostColour = qRgb(255, 0, 255);

// A window of the test's that the program draws into, in a colour that no
// frame of the scene has at its centre.
std::unique_ptr<QWidget> HostWindow(QPoint at, QSize size) {
  auto window = std::make_unique<QWidget>();
  QPalette colours = window->palette();
  colours.setColor(QPalette::Window, QColor(kHostColour));
  window->setPalette(colours);
  window->setAutoFillBackground(true);
  window->setGeometry(QRect(at, size));
  window->show();
  return window;
}

// As XScreenSaver writes window ids.
QString Hex(const QWidget& window) { return QStringLiteral("0x") + QString::number(window.winId(), 16).toUpper(); }
QString Decimal(const QWidget& window) { return QString::number(window.winId()); }

// What the screen shows where the window is.
QImage Shown(const QWidget& window) {
  const QPoint at = window.mapToGlobal(QPoint(0, 0));
  return window.screen()->grabWindow(0, at.x(), at.y(), window.width(), window.height()).toImage();
}

// The program's window inside the host's, when there is exactly one.
std::optional<ChildWindow> ProgramWindow(const QWidget& host) {
  const std::vector<ChildWindow> children = ChildWindows(host.winId());
  if (children.size() != 1 || children.front().program != QStringLiteral("velmora")) return std::nullopt;
  return children.front();
}

QSize ProgramWindowSize(const QWidget& host) {
  const std::optional<ChildWindow> child = ProgramWindow(host);
  return child ? child->size : QSize();
}

// The program's frames cover the whole window: no pixel of the host's colour at
// its centre or corners.
bool Covered(const QImage& image) {
  const int right = image.width() - 1, bottom = image.height() - 1;
  for (const QPoint p : {QPoint(right / 2, bottom / 2), QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom),
                         QPoint(right, bottom)})
    if (image.pixel(p) == kHostColour) return false;
  return !image.isNull();
}

}  // namespace

class HostRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void drawsIntoTheHostsWindowUntilAsked_data();
  void drawsIntoTheHostsWindowUntilAsked();
  void drawsIntoTheRootWindowWithoutTheVariable();
  void keepsToTheHostWindowsSize_data();
  void keepsToTheHostWindowsSize();
  void endsWithTheHostsWindow();
  void goesOnAfterAFailedStart();
  void leavesTheStylesFileAlone_data();
  void leavesTheStylesFileAlone();
  void drawsWhateverStyleItIsGiven_data();
  void drawsWhateverStyleItIsGiven();
  void refusesABadCommandLine_data();
  void refusesABadCommandLine();
  void leavesToolkitOptionsAlone_data();
  void leavesToolkitOptionsAlone();

 private:
  // {host} and {host-decimal} in args and variable name the host's window,
  // {decoy} in variable the other one; variable is XSCREENSAVER_WINDOW, unset
  // when empty. scale is Qt's scale factor for the program.
  void Start(QStringList args, const QString& variable, const QString& scale = QStringLiteral("1"),
             bool withDisplay = true);
  // Sends the signal; the program must end at once, after its cleanup, by
  // that very signal, as hosts expect of their display modes.
  void EndWith(int signal);

  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<QWidget> decoy_;
  std::unique_ptr<QProcess> program_;
};

void HostRunTest::init() {
  config_ = std::make_unique<QTemporaryDir>();
  host_ = HostWindow(QPoint(40, 40), QSize(320, 240));
  decoy_ = HostWindow(QPoint(600, 40), QSize(160, 120));
  QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
  QVERIFY(QTest::qWaitForWindowExposed(decoy_.get()));
  program_ = std::make_unique<QProcess>();
  program_->setProcessChannelMode(QProcess::ForwardedOutputChannel);
}

void HostRunTest::cleanup() {
  if (program_->state() != QProcess::NotRunning) {
    program_->kill();
    program_->waitForFinished();
  }
  program_.reset();
  decoy_.reset();
  host_.reset();
  config_.reset();
}

void HostRunTest::Start(QStringList args, const QString& variable, const QString& scale, bool withDisplay) {
  const auto named = [this](QString text) {
    text.replace(QStringLiteral("{host-decimal}"), Decimal(*host_));
    text.replace(QStringLiteral("{host}"), Hex(*host_));
    return text.replace(QStringLiteral("{decoy}"), Hex(*decoy_));
  };
  for (QString& arg : args) arg = named(arg);
  QProcessEnvironment env = ProgramEnvironment(config_->path(), withDisplay);
  env.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
  if (!variable.isEmpty()) env.insert(QStringLiteral("XSCREENSAVER_WINDOW"), named(variable));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
  program_->setProcessEnvironment(env);
  program_->start(QStringLiteral(VELMORA_PROGRAM), args);
  QVERIFY(program_->waitForStarted());
}

void HostRunTest::EndWith(int signal) {
  QVERIFY(program_->state() == QProcess::Running);
  QCOMPARE(::kill(static_cast<pid_t>(program_->processId()), signal), 0);
  QVERIFY2(program_->waitForFinished(kEndMs), "the program did not end on the signal");
  // For a process that a signal ended, QProcess gives the signal as its exit code.
  QCOMPARE(program_->exitStatus(), QProcess::CrashExit);
  QCOMPARE(program_->exitCode(), signal);
  QVERIFY(ChildWindows(host_->winId()).empty());
}

void HostRunTest::drawsIntoTheHostsWindowUntilAsked_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("variable");
  QTest::addColumn<int>("signal");
  QTest::newRow("--root, the variable in hex") << QStringList{"--root"} << "{host}" << SIGTERM;
  QTest::newRow("-root, the variable in decimal") << QStringList{"-root"} << "{host-decimal}" << SIGTERM;
  QTest::newRow("--window-id wins over the variable")
      << QStringList{"--window-id", "{host}"} << "{decoy}" << SIGTERM;
  QTest::newRow("--window-id=ID in decimal, with the frame rate and settings")
      << QStringList{"--window-id={host-decimal}", "--fps", "--molecules", "40", "--background", "matrix"} << ""
      << SIGTERM;
  QTest::newRow("interrupted from a terminal") << QStringList{"--root"} << "{host}" << SIGINT;
}

void HostRunTest::drawsIntoTheHostsWindowUntilAsked() {
  QFETCH(QStringList, args);
  QFETCH(QString, variable);
  QFETCH(int, signal);
  Start(args, variable);

  QTRY_VERIFY_WITH_TIMEOUT(Covered(Shown(*host_)), kFirstFrameMs);
  const std::optional<ChildWindow> child = ProgramWindow(*host_);
  QVERIFY(child);
  QVERIFY(child->viewable);
  QCOMPARE(child->size, host_->size());
  QVERIFY(ChildWindows(decoy_->winId()).empty());
  QVERIFY(!Covered(Shown(*decoy_)));
  // Animated: the picture moves on.
  const QImage frame = Shown(*host_);
  QTRY_VERIFY_WITH_TIMEOUT(Shown(*host_) != frame, kFollowMs);

  EndWith(signal);
}

void HostRunTest::drawsIntoTheRootWindowWithoutTheVariable() {
  Start({"--root"}, "");
  const QSize screen = host_->screen()->geometry().size();
  const auto drawn = [screen] {
    for (const ChildWindow& w : ChildWindows(ScreenRoot()))
      if (w.program == QStringLiteral("velmora") && w.viewable && w.size == screen) return true;
    return false;
  };
  QTRY_VERIFY_WITH_TIMEOUT(drawn(), kFirstFrameMs);
  QVERIFY(ChildWindows(host_->winId()).empty());
  EndWith(SIGTERM);
}

void HostRunTest::keepsToTheHostWindowsSize_data() {
  QTest::addColumn<QString>("scale");
  QTest::newRow("device pixel ratio 1") << "1";
  // The child's size in Qt's units is half the host's pixels.
  QTest::newRow("device pixel ratio 2") << "2";
}

void HostRunTest::keepsToTheHostWindowsSize() {
  QFETCH(QString, scale);
  Start({"--root"}, "{host}", scale);
  QTRY_COMPARE_WITH_TIMEOUT(ProgramWindowSize(*host_), QSize(320, 240), kFirstFrameMs);

  for (const QSize size : {QSize(480, 360), QSize(200, 150), QSize(360, 200)}) {
    host_->resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(ProgramWindowSize(*host_), size, kFollowMs);
    // Drawn to the edges, not only resized.
    QTRY_VERIFY_WITH_TIMEOUT(Covered(Shown(*host_)), kFollowMs);
  }
  EndWith(SIGTERM);
}

void HostRunTest::endsWithTheHostsWindow() {
  Start({"--root"}, "{host}");
  QTRY_VERIFY_WITH_TIMEOUT(Covered(Shown(*host_)), kFirstFrameMs);

  host_.reset();
  // The event loop sends the window's destruction to the X server.
  QTRY_VERIFY_WITH_TIMEOUT(program_->state() == QProcess::NotRunning, 20000);
  QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
  QCOMPARE(program_->exitCode(), 0);
}

void HostRunTest::goesOnAfterAFailedStart() {
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, "/no/such/picture.jpg");
  WriteStylesFile(config_->filePath(QStringLiteral("QuvaneStyles.dat")), {custom});

  Start({"--root"}, "{host}");
  QTRY_VERIFY_WITH_TIMEOUT(Covered(Shown(*host_)), kFirstFrameMs);
  EndWith(SIGTERM);
  const QString errors = QString::fromLocal8Bit(program_->readAllStandardError());
  QVERIFY2(errors.contains(QStringLiteral("velmora: Could not open file: /no/such/picture.jpg")), qPrintable(errors));
}

void HostRunTest::leavesTheStylesFileAlone_data() {
  QTest::addColumn<bool>("withFile");
  QTest::addColumn<QStringList>("args");
  const QStringList settings{"--molecules", "60", "--atoms", "6", "--no-tracking", "--light-color", "#20FF40"};
  QTest::newRow("file, settings") << true << QStringList{"--root"} + settings;
  QTest::newRow("file, a style and settings") << true << QStringList{"--root", "--style", "A"} + settings;
  QTest::newRow("file, nothing but the window") << true << QStringList{"--root"};
  QTest::newRow("no file, settings") << false << QStringList{"--root"} + settings;
}

void HostRunTest::leavesTheStylesFileAlone() {
  QFETCH(bool, withFile);
  QFETCH(QStringList, args);
  const QString file = config_->filePath(QStringLiteral("QuvaneStyles.dat"));
  QByteArray before;
  if (withFile) {
    WriteStylesFile(file, {Style("", 120), Style("A", 80)});
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    before = in.readAll();
  }
  Start(args, "{host}");
  QTRY_VERIFY_WITH_TIMEOUT(Covered(Shown(*host_)), kFirstFrameMs);
  EndWith(SIGTERM);

  const QStringList left = QDir(config_->path()).entryList(QDir::Files | QDir::Hidden);
  if (!withFile) {
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    return;
  }
  QCOMPARE(left, QStringList{QStringLiteral("QuvaneStyles.dat")});
  QFile in(file);
  QVERIFY(in.open(QIODevice::ReadOnly));
  QCOMPARE(in.readAll(), before);
}

// The host's crash box would show for a run that refuses to draw: a style
// name that the host reflowed inside its quotes finds its style, and one that
// the styles file lacks is a warning.
void HostRunTest::drawsWhateverStyleItIsGiven_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("warning");  // on standard error; no word of --style when empty
  QTest::newRow("reflowed name") << QStringList{"--root", "--style", "Big\t   green"} << "";
  QTest::newRow("style that is not in the file")
      << QStringList{"-root", "-style", "Nowhere", "-molecules", "40"}
      << "velmora: --style: no style named \"Nowhere\"; allowed: Custom, A, Big green; drawing with the current "
         "settings instead\n";
}

void HostRunTest::drawsWhateverStyleItIsGiven() {
  QFETCH(QStringList, args);
  QFETCH(QString, warning);
  WriteStylesFile(config_->filePath(QStringLiteral("QuvaneStyles.dat")),
                  {Style("", 120), Style("A", 80), Style("Big green", 150)});
  program_->setProcessChannelMode(QProcess::SeparateChannels);
  Start(args, "{host}");
  QTRY_VERIFY_WITH_TIMEOUT(Covered(Shown(*host_)), kFirstFrameMs);
  EndWith(SIGTERM);
  const QString errors = QString::fromLocal8Bit(program_->readAllStandardError());
  if (warning.isEmpty()) QVERIFY2(!errors.contains(QStringLiteral("--style")), qPrintable(errors));
  else QVERIFY2(errors.contains(warning), qPrintable(errors));
}

void HostRunTest::refusesABadCommandLine_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("variable");
  QTest::addColumn<bool>("withDisplay");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("message");  // on standard error, or standard output with status 0
  // Read before any display is opened.
  QTest::newRow("molecule count out of range")
      << QStringList{"--root", "--molecules", "5"} << "{host}" << false << 2 << "--molecules: 5 is out of range";
  QTest::newRow("root and own window at once") << QStringList{"--root", "--window"} << "" << false << 2
                                               << "--window cannot be combined";
  QTest::newRow("window id 0") << QStringList{"--window-id", "0"} << "" << false << 2 << "is not a window id";
  QTest::newRow("colour that is no colour") << QStringList{"--window", "--light-color", "red"} << "" << false << 2
                                            << "--light-color: \"red\" is not a colour";
  QTest::newRow("variable that is no window id") << QStringList{"-root"} << "none" << false << 2
                                                 << "XSCREENSAVER_WINDOW: \"none\"";
  QTest::newRow("unknown option") << QStringList{"--root", "--sparkle"} << "{host}" << false << 2
                                  << "unknown option \"--sparkle\"";
  QTest::newRow("help") << QStringList{"--help"} << "" << false << 0 << "--window-id ID";
  QTest::newRow("version") << QStringList{"-version"} << "" << false << 0 << VELMORA_VERSION "\n";
  QTest::newRow("host's window without an X display")
      << QStringList{"--root"} << "{host}" << false << 2 << "--root and --window-id are for X11 screen-saver hosts";
  QTest::newRow("window id without an X display")
      << QStringList{"--window-id", "{host}"} << "" << false << 2 << "on Wayland, \"velmora --idle 300\" starts the saver";
  QTest::newRow("window that does not exist") << QStringList{"--window-id", "0x7ffffff0"} << "" << true << 1
                                              << "no window 0x7ffffff0";
}

void HostRunTest::refusesABadCommandLine() {
  QFETCH(QStringList, args);
  QFETCH(QString, variable);
  QFETCH(bool, withDisplay);
  QFETCH(int, status);
  QFETCH(QString, message);
  const QString file = config_->filePath(QStringLiteral("QuvaneStyles.dat"));
  WriteStylesFile(file, {Style("", 120), Style("A", 80)});
  QFile in(file);
  QVERIFY(in.open(QIODevice::ReadOnly));
  const QByteArray before = in.readAll();
  in.close();

  program_->setProcessChannelMode(QProcess::SeparateChannels);
  Start(args, variable, QStringLiteral("1"), withDisplay);
  QVERIFY(program_->waitForFinished(30000));
  QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
  const QString out = QString::fromLocal8Bit(program_->readAllStandardOutput());
  const QString errors = QString::fromLocal8Bit(program_->readAllStandardError());
  QVERIFY2(program_->exitCode() == status, qPrintable(errors));
  QVERIFY2((status == 0 ? out : errors).contains(message), qPrintable(status == 0 ? out : errors));
  QVERIFY(ChildWindows(host_->winId()).empty());
  QVERIFY(in.open(QIODevice::ReadOnly));
  QCOMPARE(in.readAll(), before);
}

// Our options never reach the toolkit's own parser: "-style NAME" would be taken
// for the widget style ("invalid style override"), "-display" and the like for
// its X options.
void HostRunTest::leavesToolkitOptionsAlone_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");  // 0: runs until SIGTERM
  QTest::newRow("--style") << QStringList{"--root", "--style", "A"} << 0;
  QTest::newRow("-style") << QStringList{"-root", "-style", "A"} << 0;
  QTest::newRow("--style=") << QStringList{"--root", "--style=A", "--molecules", "40"} << 0;
  QTest::newRow("-display") << QStringList{"--root", "-display", ":0"} << 2;
  QTest::newRow("-geometry") << QStringList{"--root", "-geometry", "100x100"} << 2;
  QTest::newRow("-platform") << QStringList{"--root", "-platform", "offscreen"} << 2;
  QTest::newRow("-reverse") << QStringList{"--root", "-reverse"} << 2;
  QTest::newRow("-qwindowgeometry") << QStringList{"--root", "-qwindowgeometry", "100x100"} << 2;
}

void HostRunTest::leavesToolkitOptionsAlone() {
  QFETCH(QStringList, args);
  QFETCH(int, status);
  WriteStylesFile(config_->filePath(QStringLiteral("QuvaneStyles.dat")), {Style("", 120), Style("A", 80)});
  program_->setProcessChannelMode(QProcess::SeparateChannels);
  Start(args, "{host}");
  if (status == 0) {
    QTRY_VERIFY_WITH_TIMEOUT(Covered(Shown(*host_)), kFirstFrameMs);
    EndWith(SIGTERM);
  } else {
    QVERIFY(program_->waitForFinished(30000));
    QCOMPARE(program_->exitCode(), status);
  }
  const QString errors = QString::fromLocal8Bit(program_->readAllStandardError());
  for (const char* toolkit : {"QApplication", "style override", "QGuiApplication", "qt."})
    QVERIFY2(!errors.contains(QLatin1String(toolkit)), qPrintable(errors));
  if (status != 0) {
    QVERIFY2(errors.startsWith(QStringLiteral("velmora: unknown option \"") + args[1] + QStringLiteral("\"")),
             qPrintable(errors));
  }
}

QTEST_MAIN(HostRunTest)
#include "host_run_test.moc"
