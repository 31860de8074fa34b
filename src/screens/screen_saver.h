#pragma once
// The saver screen's screen-saver handling: in saver mode it covers the screen,
// hides the cursor and turns typed keys and cursor movement into close requests;
// in preview mode it puts the screen into the host's window and watches that
// window.

#include <QObject>
#include <QTimer>

#include "saver_host.h"

class QKeyEvent;
class QWidget;
class QWindow;

namespace velmora {

class ScreenSaver : public QObject {
  Q_OBJECT

 public:
  static constexpr int kCursorPollMs = 500;
  static constexpr int kHostWatchMs = 500;

  ScreenSaver(QWidget& form, SaverHost& host);
  ~ScreenSaver() override;

  // Before the form is shown: frameless, on top, covering the screen, cursor hidden,
  // cursor poll running.
  void EnterSaverMode();
  // Before the form is shown: a frameless child of the host's window, sized to it,
  // without cursor. False when no such window exists.
  bool EnterPreviewMode(NativeWindow hostWindow);

  // Saver mode: the form's key presses are the saver's, not the form's own.
  bool HooksKeys() const { return hooks_keys_; }
  // A key press in saver mode: a key that types a character makes a close request.
  void KeyHook(const QKeyEvent& event);
  // Asks the system's password where one is wanted; on success shows the cursor
  // again and closes the form. False when refused.
  bool CloseRequest();

 signals:
  // Preview mode: the host's window no longer exists.
  void HostWindowGone();

 private:
  void PollCursor();
  void WatchHostWindow();

  QWidget& form_;
  SaverHost& host_;
  bool hooks_keys_ = false;
  bool cursor_hidden_ = false;
  bool asking_ = false;  // a password prompt runs its own event loop; the poll goes on meanwhile
  QTimer cursor_poll_;
  CursorPoint last_cursor_;
  QTimer host_watch_;
  NativeWindow host_window_id_ = 0;
  QWindow* host_window_ = nullptr;
};

}  // namespace velmora
