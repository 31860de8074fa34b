#pragma once
// The saver screen's screen-saver handling, as view code of the saver policy:
// in saver mode it covers every monitor in the policy's order and reports
// typed keys and pointer movement (the toolkit's own move events, and on X11
// the cursor poll) to the policy, which decides when the saver ends; in
// preview mode it puts the screen into the host's window.

#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "saver_host.h"
#include "saver_policy.h"
#include "window_embedding.h"

class QKeyEvent;
class QWidget;

namespace velmora {

class ScreenSaver : public QObject, private SaverView {
  Q_OBJECT

 public:
  // Makes a window that shows the scene on a monitor besides the saver screen's.
  using ScreenMaker = std::function<std::unique_ptr<QWidget>()>;

  ScreenSaver(QWidget& saverScreen, SaverHost& host, ScreenMaker makeScreen);
  ~ScreenSaver() override;

  // Before the saver screen is shown: frameless and on top over every
  // monitor, the saver screen on the first; each other monitor gets a window
  // of its own, shown at once, whose input counts as the saver screen's.
  void EnterSaverMode();
  // The same for the given monitor areas, in screen pixels, in this order.
  void EnterSaverMode(const QList<QRect>& monitors);
  // Before the saver screen is shown: a frameless child of the host's window, sized to it,
  // without cursor. False when no such window exists.
  bool EnterPreviewMode(NativeWindow hostWindow);

  // A key press on the saver screen; what it asks of the screen besides.
  KeyOutcome KeyPressed(const QKeyEvent& event);
  // The policy this reports to, for the session's close of the saver.
  SaverPolicy& Policy() { return policy_; }

 signals:
  // Preview mode: the host's window no longer exists.
  void HostWindowGone();

 protected:
  // Saver mode: pointer movement over every window, and key presses in every
  // window but the saver screen (the other monitors' windows, a message box over the saver).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartCursorPoll(int intervalMs) override;
  void StopCursorPoll() override;
  std::optional<CursorPoint> CursorPosition() override;
  void SetCursorHidden(bool hidden) override;
  bool AskPassword() override;
  void CloseSaver() override;

  QWidget& saver_screen_;
  SaverHost& host_;
  ScreenMaker make_screen_;
  SaverPolicy policy_;
  bool cursor_hidden_ = false;
  QTimer cursor_poll_;
  std::vector<std::unique_ptr<QWidget>> other_screens_;
  WindowEmbedding embedding_;
};

}  // namespace velmora
