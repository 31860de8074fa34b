#include "screen_saver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velmora {

namespace {

QList<QRect> MonitorAreas() {
  std::vector<Monitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    monitors.push_back({{g.x(), g.y(), g.width(), g.height()}, screen == primary});
  }
  QList<QRect> areas;
  for (const ScreenArea& a : SaverMonitorOrder(monitors)) areas.append(QRect(a.x, a.y, a.width, a.height));
  return areas;
}

// Frameless and on top; the bounds cover the monitor also where no window
// manager honours the full-screen state. Where windows cannot place themselves
// (Wayland), the compositor makes a window full screen on the window's screen.
void Cover(QWidget& window, const QRect& monitor) {
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  if (QScreen* screen = QGuiApplication::screenAt(monitor.center())) window.setScreen(screen);
  window.setGeometry(monitor);
  window.setWindowState(Qt::WindowFullScreen);
}

}  // namespace

ScreenSaver::ScreenSaver(QWidget& saverScreen, SaverHost& host, ScreenMaker makeScreen)
    : saver_screen_(saverScreen),
      host_(host),
      make_screen_(std::move(makeScreen)),
      policy_(*this),
      embedding_(saverScreen, host) {
  connect(&cursor_poll_, &QTimer::timeout, this, [this] { policy_.CursorPollTick(); });
  connect(&embedding_, &WindowEmbedding::WindowGone, this, &ScreenSaver::HostWindowGone);
}

ScreenSaver::~ScreenSaver() { SetCursorHidden(false); }

void ScreenSaver::EnterSaverMode() { EnterSaverMode(MonitorAreas()); }

void ScreenSaver::EnterSaverMode(const QList<QRect>& monitors) {
  Cover(saver_screen_, monitors.value(0, saver_screen_.geometry()));
  for (qsizetype i = 1; i < monitors.size(); ++i) {
    std::unique_ptr<QWidget> screen = make_screen_();
    Cover(*screen, monitors[i]);
    // The saver screen's closing ends the program, whether these are still up or not.
    screen->setAttribute(Qt::WA_QuitOnClose, false);
    screen->show();
    other_screens_.push_back(std::move(screen));
  }
  // Input counts wherever it goes, a message box over the saver included.
  qApp->installEventFilter(this);
  policy_.EnterSaverMode();
}

bool ScreenSaver::EnterPreviewMode(NativeWindow hostWindow) { return embedding_.Embed(hostWindow); }

KeyOutcome ScreenSaver::KeyPressed(const QKeyEvent& event) { return policy_.KeyPressed(event.text().toStdString()); }

bool ScreenSaver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // Whichever window or widget it reaches: the position is the screen's.
    const QPoint at = static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
    policy_.PointerMoved({at.x(), at.y()});
    return false;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QObject::eventFilter(watched, event);
  // The saver screen's own key presses reach the policy through it; other windows
  // (a password prompt) keep theirs.
  QWidget* window = static_cast<QWidget*>(watched)->window();
  const bool otherScreen = std::any_of(other_screens_.begin(), other_screens_.end(),
                                       [window](const std::unique_ptr<QWidget>& s) { return s.get() == window; });
  if (!otherScreen && !qobject_cast<QMessageBox*>(window)) return false;
  // In saver mode a key asks nothing more of the window it reached.
  (void)policy_.KeyPressed(static_cast<const QKeyEvent&>(*event).text().toStdString());
  return true;
}

void ScreenSaver::StartCursorPoll(int intervalMs) { cursor_poll_.start(intervalMs); }

void ScreenSaver::StopCursorPoll() { cursor_poll_.stop(); }

std::optional<CursorPoint> ScreenSaver::CursorPosition() {
  // The X server's pointer is the global one only where the toolkit draws
  // through X; a Wayland session has none to ask for.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  return host_.CursorPos();
}

void ScreenSaver::SetCursorHidden(bool hidden) {
  if (hidden == cursor_hidden_) return;
  if (hidden)
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
  else
    QGuiApplication::restoreOverrideCursor();
  cursor_hidden_ = hidden;
}

bool ScreenSaver::AskPassword() { return host_.VerifyPassword(static_cast<NativeWindow>(saver_screen_.winId())); }

void ScreenSaver::CloseSaver() {
  // Closed, not deleted: the request may come from one of their own key presses.
  for (const std::unique_ptr<QWidget>& screen : other_screens_) screen->close();
  // A message box over the saver (a failed start) goes with it, so that the
  // program ends whatever went wrong before.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(window) && window->isVisible()) window->close();
  saver_screen_.close();
}

}  // namespace velmora
