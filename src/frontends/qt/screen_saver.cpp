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

// The primary monitor first.
QList<QRect> MonitorAreas() {
  QList<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) areas.append(primary->geometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) areas.append(screen->geometry());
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

ScreenSaver::ScreenSaver(QWidget& form, SaverHost& host, ScreenMaker makeScreen)
    : form_(form), host_(host), make_screen_(std::move(makeScreen)), embedding_(form, host) {
  cursor_poll_.setInterval(kCursorPollMs);
  connect(&cursor_poll_, &QTimer::timeout, this, &ScreenSaver::PollCursor);
  connect(&embedding_, &WindowEmbedding::WindowGone, this, &ScreenSaver::HostWindowGone);
}

ScreenSaver::~ScreenSaver() {
  if (cursor_hidden_) QGuiApplication::restoreOverrideCursor();
}

void ScreenSaver::EnterSaverMode() { EnterSaverMode(MonitorAreas()); }

void ScreenSaver::EnterSaverMode(const QList<QRect>& monitors) {
  Cover(form_, monitors.value(0, form_.geometry()));
  for (qsizetype i = 1; i < monitors.size(); ++i) {
    std::unique_ptr<QWidget> screen = make_screen_();
    Cover(*screen, monitors[i]);
    // The form's closing ends the program, whether these are still up or not.
    screen->setAttribute(Qt::WA_QuitOnClose, false);
    screen->show();
    other_screens_.push_back(std::move(screen));
  }
  hooks_keys_ = true;
  // Typed keys count wherever they go, a message box over the saver included.
  qApp->installEventFilter(this);
  last_cursor_ = host_.CursorPos();
  cursor_poll_.start();
  QGuiApplication::setOverrideCursor(Qt::BlankCursor);
  cursor_hidden_ = true;
}

bool ScreenSaver::EnterPreviewMode(NativeWindow hostWindow) { return embedding_.Embed(hostWindow); }

void ScreenSaver::KeyHook(const QKeyEvent& event) {
  if (input_.EndsSaver({SaverInput::Kind::Key, !event.text().isEmpty()})) CloseRequest();
}

bool ScreenSaver::CloseRequest() {
  if (closing_) return true;
  if (asking_) return false;
  asking_ = true;
  const bool allowed = host_.VerifyPassword(static_cast<NativeWindow>(form_.winId()));
  asking_ = false;
  if (!allowed) return false;
  closing_ = true;
  if (cursor_hidden_) {
    QGuiApplication::restoreOverrideCursor();
    cursor_hidden_ = false;
  }
  cursor_poll_.stop();
  // Closed, not deleted: the request may come from one of their own key presses.
  for (const std::unique_ptr<QWidget>& screen : other_screens_) screen->close();
  // A message box over the saver (a failed start) goes with it, so that the
  // program ends whatever went wrong before.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(window) && window->isVisible()) window->close();
  form_.close();
  return true;
}

bool ScreenSaver::eventFilter(QObject* watched, QEvent* event) {
  // Seen where the toolkit hands it to a window, before any widget, which
  // without mouse tracking would never be shown a move without buttons. Where
  // no cursor can be polled (Wayland) this is the only way to see the mouse.
  // Where a window comes under a still pointer, the toolkit reports an enter
  // and no move; the first move after it is a real one.
  if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) && watched->isWindowType()) {
    const QPoint at = static_cast<const QSinglePointEvent*>(event)->globalPosition().toPoint();
    const auto kind = event->type() == QEvent::Enter ? SaverInput::Kind::PointerEnter : SaverInput::Kind::PointerMotion;
    if (input_.EndsSaver({kind, false, at.x(), at.y()})) CloseRequest();
    return false;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QObject::eventFilter(watched, event);
  // The form's own key presses reach KeyHook through the form; other windows
  // (a password prompt) keep theirs.
  QWidget* window = static_cast<QWidget*>(watched)->window();
  const bool otherScreen = std::any_of(other_screens_.begin(), other_screens_.end(),
                                       [window](const std::unique_ptr<QWidget>& s) { return s.get() == window; });
  if (!otherScreen && !qobject_cast<QMessageBox*>(window)) return false;
  KeyHook(static_cast<const QKeyEvent&>(*event));
  return true;
}

void ScreenSaver::PollCursor() {
  const CursorPoint now = host_.CursorPos();
  if (now != last_cursor_) CloseRequest();
  last_cursor_ = now;
}

}  // namespace velmora
