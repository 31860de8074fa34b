#pragma once
// The saver screen's screen-saver handling: in saver mode it covers every
// monitor, hides the cursor and turns typed keys and pointer movement (the
// toolkit's own events, and on X11 also a cursor poll) into close requests; in preview mode it puts the screen into the host's window and
// watches that window.

#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "saver_host.h"
#include "saver_input.h"
#include "window_embedding.h"

class QKeyEvent;
class QWidget;

namespace velmora {

class ScreenSaver : public QObject {
  Q_OBJECT

 public:
  static constexpr int kCursorPollMs = 500;
  static constexpr int kHostWatchMs = WindowEmbedding::kWatchMs;

  // Makes a window that shows the scene on a monitor besides the form's.
  using ScreenMaker = std::function<std::unique_ptr<QWidget>()>;

  ScreenSaver(QWidget& form, SaverHost& host, ScreenMaker makeScreen);
  ~ScreenSaver() override;

  // Before the form is shown: frameless, on top, covering the primary monitor,
  // cursor hidden, cursor poll running; each other monitor gets a window of its
  // own, shown at once, whose typed keys count as the form's.
  void EnterSaverMode();
  // The same for the given monitor areas, in screen pixels: the form takes the
  // first.
  void EnterSaverMode(const QList<QRect>& monitors);
  // Before the form is shown: a frameless child of the host's window, sized to it,
  // without cursor. False when no such window exists.
  bool EnterPreviewMode(NativeWindow hostWindow);

  // Saver mode: the form's key presses are the saver's, not the form's own.
  bool HooksKeys() const { return hooks_keys_; }
  // A key press in saver mode: a key that types a character makes a close request.
  void KeyHook(const QKeyEvent& event);
  // Asks the system's password where one is wanted; on success shows the cursor
  // again and closes the form and the other monitors' windows. False when refused.
  bool CloseRequest();

 signals:
  // Preview mode: the host's window no longer exists.
  void HostWindowGone();

 protected:
  // Saver mode: key presses in every window but the form (the other monitors'
  // windows, a message box over the saver), and pointer motion in every window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PollCursor();

  QWidget& form_;
  SaverHost& host_;
  ScreenMaker make_screen_;
  bool hooks_keys_ = false;
  bool cursor_hidden_ = false;
  bool asking_ = false;  // a password prompt runs its own event loop; the poll goes on meanwhile
  bool closing_ = false;  // a close request succeeded: later ones have nothing to ask
  QTimer cursor_poll_;
  CursorPoint last_cursor_;
  SaverInputWatch input_;
  std::vector<std::unique_ptr<QWidget>> other_screens_;
  WindowEmbedding embedding_;
};

}  // namespace velmora
