#pragma once
// The saver screen: the scene on every monitor, on top and without cursor (saver
// mode), or inside the host's preview window (preview mode). The session
// starts the engine when it is shown, runs its 70 ms timer and, when it closes,
// saves what the run changed in the styles. As view code of the saver policy
// and the host-window watch it reports typed keys, pointer movement and timer
// ticks, and carries out what they decide. Ending the program is the caller's:
// it runs the message loop until the screen's last window is gone.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "animation_timer.h"
#include "close_save.h"
#include "host_window_watch.h"
#include "message_timer.h"
#include "saver_host.h"
#include "saver_policy.h"
#include "scene_window.h"

namespace velmora {

class Engine;
class OptionsDialog;
class Session;

class SaverScreen : private SaverView, private HostWindowView {
 public:
  // Makes the options dialog when Space first asks for it, and gives it after.
  using DialogMaker = std::function<OptionsDialog&()>;

  SaverScreen(Engine& engine, Session& session, SaverHost& host, DialogMaker optionsDialog);
  ~SaverScreen() override;
  SaverScreen(const SaverScreen&) = delete;
  SaverScreen& operator=(const SaverScreen&) = delete;

  // Covers every monitor with a frameless window on top, in the policy's
  // order, and lets the policy take the input, then shows the screen. Throws
  // when no window can draw.
  void EnterSaverMode();
  // A frameless child of the host's window that fills its client area and
  // follows its size, then shown. False when no such window exists.
  bool EnterPreviewMode(HWND host);

  // Once the message loop has ended: a save that failed as the screen closed is
  // shown now that the saver's windows are gone. Returns the program's status.
  int ReportCloseSave(int runStatus) const;

 private:
  std::optional<LRESULT> Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Show();
  // The saver shown: the session starts the engine and runs the timer.
  void StartSaver();
  // Space outside saver mode: the dialog beside the screen, which turns black and
  // still until the dialog closes.
  void OpenOptions();
  void OptionsClosed();
  // The window that takes the keyboard: the first monitor's, or the preview.
  HWND MainWindow() const;

  void StartCursorPoll(int intervalMs) override;
  void StopCursorPoll() override;
  std::optional<CursorPoint> CursorPosition() override;
  void SetCursorHidden(bool hidden) override;
  bool AskPassword() override;
  void CloseSaver() override;

  void StartHostWatch(int intervalMs) override;
  void StopHostWatch() override;
  std::optional<WindowSize> HostWindowSize() override;
  void FitToHostWindow(WindowSize size) override;
  void EndWithHostWindow() override;

  Engine& engine_;
  Session& session_;
  SaverHost& host_;
  DialogMaker options_dialog_;
  SaverPolicy policy_;
  HostWindowWatch host_watch_;
  AnimationTimer animationTimer;  // the saver animation
  MessageTimer cursor_poll_;
  MessageTimer host_watch_timer_;
  std::vector<std::unique_ptr<SceneWindow>> windows_;  // the first is MainWindow(), the others the other monitors'
  HWND host_window_ = nullptr;
  bool cursor_hidden_ = false;
  CloseSave close_save_;
};

}  // namespace velmora
