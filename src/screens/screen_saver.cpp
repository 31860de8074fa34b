#include "screen_saver.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace velmora {

ScreenSaver::ScreenSaver(QWidget& form, SaverHost& host) : form_(form), host_(host) {
  cursor_poll_.setInterval(kCursorPollMs);
  connect(&cursor_poll_, &QTimer::timeout, this, &ScreenSaver::PollCursor);
  host_watch_.setInterval(kHostWatchMs);
  connect(&host_watch_, &QTimer::timeout, this, &ScreenSaver::WatchHostWindow);
}

ScreenSaver::~ScreenSaver() {
  if (cursor_hidden_) QGuiApplication::restoreOverrideCursor();
  if (host_window_) {
    // Deleting a window deletes its child windows: the form's must leave first.
    if (QWindow* own = form_.windowHandle()) own->setParent(nullptr);
    delete host_window_;
  }
}

void ScreenSaver::EnterSaverMode() {
  form_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // The bounds cover the screen also where no window manager honours the state.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) form_.setGeometry(screen->geometry());
  form_.setWindowState(Qt::WindowFullScreen);
  hooks_keys_ = true;
  last_cursor_ = host_.CursorPos();
  cursor_poll_.start();
  QGuiApplication::setOverrideCursor(Qt::BlankCursor);
  cursor_hidden_ = true;
}

bool ScreenSaver::EnterPreviewMode(NativeWindow hostWindow) {
  const std::optional<WindowSize> size = host_.WindowBounds(hostWindow);
  if (!size) return false;
  form_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  form_.winId();  // the form needs its own native window to be given a parent
  host_window_ = QWindow::fromWinId(static_cast<WId>(hostWindow));
  form_.windowHandle()->setParent(host_window_);
  form_.setGeometry(0, 0, size->width, size->height);
  form_.setCursor(Qt::BlankCursor);
  host_window_id_ = hostWindow;
  host_watch_.start();
  return true;
}

void ScreenSaver::KeyHook(const QKeyEvent& event) {
  if (!event.text().isEmpty()) CloseRequest();
}

bool ScreenSaver::CloseRequest() {
  if (asking_) return false;
  asking_ = true;
  const bool allowed = host_.VerifyPassword(static_cast<NativeWindow>(form_.winId()));
  asking_ = false;
  if (!allowed) return false;
  if (cursor_hidden_) {
    QGuiApplication::restoreOverrideCursor();
    cursor_hidden_ = false;
  }
  cursor_poll_.stop();
  form_.close();
  return true;
}

void ScreenSaver::PollCursor() {
  const CursorPoint now = host_.CursorPos();
  if (now != last_cursor_) CloseRequest();
  last_cursor_ = now;
}

void ScreenSaver::WatchHostWindow() {
  if (host_.WindowBounds(host_window_id_)) return;
  host_watch_.stop();
  emit HostWindowGone();
}

}  // namespace velmora
