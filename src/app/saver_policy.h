#pragma once
// What ends the saver, decided once for every front end. A front end's saver
// screen implements SaverView, reports input and timer ticks to SaverPolicy,
// and carries out what the policy asks of the view; it decides nothing itself.
//
//   front end                         SaverPolicy                 SaverView
//   before showing, saver mode  ->    EnterSaverMode()      ->    SetCursorHidden(true),
//                                                                 CursorPosition(), StartCursorPoll(500)
//   key press, its typed text   ->    KeyPressed(text)      ->    (close request, below)
//                                     returns OpenOptions outside saver mode for Space
//   pointer moved (toolkit)     ->    PointerMoved(point)   ->    (close request, below)
//   poll timer tick             ->    CursorPollTick()      ->    CursorPosition(), (close request)
//   windows closed by others    ->    SaverClosing()        ->    StopCursorPoll(), SetCursorHidden(false)
//   close request                     CloseRequest()        ->    AskPassword(); when given:
//                                                                 StopCursorPoll(), SetCursorHidden(false),
//                                                                 CloseSaver()
//
// Only saver mode ends on input; a preview or a window of its own leaves input
// to whoever shows it. Everything runs on the user-interface thread; the
// password prompt may run its own event loop, so input and ticks can arrive
// while it is open: they ask nothing then, and the poll goes on recording.

#include <optional>
#include <string_view>
#include <vector>

#include "screen_geometry.h"

namespace velmora {

// A monitor as the system lists it.
struct Monitor {
  ScreenArea area;
  bool primary = false;
};

// The saver's windows, one a monitor: the primary monitor first (the form, the
// window that takes the keyboard), then the others in the system's order.
// Empty when the system listed none.
std::vector<ScreenArea> SaverMonitorOrder(const std::vector<Monitor>& monitors);

class SaverView {
 public:
  virtual ~SaverView() = default;

  // The view's timer calls CursorPollTick() every intervalMs until stopped.
  virtual void StartCursorPoll(int intervalMs) = 0;
  virtual void StopCursorPoll() = 0;
  // The global pointer position in screen pixels; nothing where the system has
  // none to ask for (Wayland), or cannot tell now.
  virtual std::optional<CursorPoint> CursorPosition() = 0;
  // Over every window of the saver.
  virtual void SetCursorHidden(bool hidden) = 0;
  // The system's screen-saver password where the system wants one; true when
  // the saver may close (no password wanted, or the user gave it). May run its
  // own event loop.
  virtual bool AskPassword() = 0;
  // Closes every window of the saver; the program ends once they are gone.
  virtual void CloseSaver() = 0;
};

// Whether a close request asks for a password.
enum class PasswordRule {
  // SaverView::AskPassword: the system's own, where it wants one.
  AsTheSystemWants,
  // Never: where another program guards the session (a Wayland compositor's
  // locker), the saver only shows.
  Never,
};

// What a key press asks of the front end beyond what the policy did itself.
enum class KeyOutcome {
  Nothing,
  // Space outside saver mode: the options dialog over a still, black screen.
  OpenOptions,
};

class SaverPolicy {
 public:
  // How often the global pointer is asked for where it is.
  static constexpr int kCursorPollMs = 500;

  explicit SaverPolicy(SaverView& view, PasswordRule password = PasswordRule::AsTheSystemWants);

  // Saver mode, before the windows are shown: the cursor hidden, one sample of
  // the pointer that only records where it is, and the poll started where the
  // system has a global pointer. The toolkit's move events serve everywhere.
  void EnterSaverMode();

  // A key press; typed is the text it types (UTF-8), empty for keys that type
  // none: Shift, Ctrl, Alt, arrows, function keys. In saver mode a key that
  // types something makes a close request.
  [[nodiscard]] KeyOutcome KeyPressed(std::string_view typed);
  // The pointer at a point, from the toolkit's move events, in screen pixels
  // or any other space that stays the same during the run. The first report
  // only records where it is (systems send one when a window appears under a
  // still pointer); in saver mode a report at another point than the last
  // makes a close request. A button press without movement is no report.
  void PointerMoved(CursorPoint where);
  // The poll timer's tick: a position other than the last sample makes a
  // close request; the position read is recorded whatever the outcome.
  void CursorPollTick();
  // The saver's windows close for another reason than a close request.
  void SaverClosing();

  // Asks the password where one is wanted and closes the saver when given.
  // True when the saver closes, now or from an earlier request; false when
  // refused, or while the prompt of an earlier request is still open (the
  // prompt already asks what this one would).
  bool CloseRequest();

 private:
  void StopAndShowCursor();

  SaverView& view_;
  PasswordRule password_;
  bool saver_mode_ = false;
  bool asking_ = false;
  bool closing_ = false;
  std::optional<CursorPoint> polled_;  // the poll's last sample
  std::optional<CursorPoint> moved_;   // the last point of the toolkit's move events
};

}  // namespace velmora
