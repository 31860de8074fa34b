#pragma once
// The saver screen: the scene on every monitor, on top and without cursor (saver
// mode), or inside the host's preview window (preview mode). It starts the
// engine when shown, animates the scene with its 70 ms timer and writes the
// styles file when it closes. Ending the program is the caller's: it runs the
// message loop until the screen's last window is gone.

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "message_timer.h"
#include "saver_host.h"
#include "scene_window.h"

namespace velmora {

class Engine;
class StylesStore;

class SaverScreen {
 public:
  static constexpr UINT kAnimationMs = 70;
  static constexpr UINT kCursorPollMs = 500;
  // How often the preview looks at the host's window for its size and its end.
  static constexpr UINT kHostWatchMs = 250;

  SaverScreen(Engine& engine, StylesStore& store, SaverHost& host);
  ~SaverScreen();
  SaverScreen(const SaverScreen&) = delete;
  SaverScreen& operator=(const SaverScreen&) = delete;

  // Covers every monitor with a frameless window on top, hides the cursor and
  // turns typed keys and cursor movement into close requests, then shows the
  // screen. Throws when no window can draw.
  void EnterSaverMode();
  // A frameless child of the host's window that fills its client area and
  // follows its size, then shown. False when no such window exists.
  bool EnterPreviewMode(HWND host);

  // Asks the system's password where one is wanted; on success shows the cursor
  // and closes the screen. False when refused.
  bool CloseRequest();

 private:
  std::optional<LRESULT> Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Show();
  void FormShow();
  void FormClose();
  void PollCursor();
  void WatchHost();
  HWND form() const;

  Engine& engine_;
  StylesStore& store_;
  SaverHost& host_;
  MessageTimer animationTimer;  // the saver animation
  MessageTimer cursor_poll_;
  MessageTimer host_watch_;
  std::vector<std::unique_ptr<SceneWindow>> windows_;  // the first is the form, the others the other monitors'
  HWND host_window_ = nullptr;
  CursorPoint last_cursor_;
  bool hooks_keys_ = false;  // saver mode: typed keys make close requests
  bool cursor_hidden_ = false;
  bool asking_ = false;  // the password prompt runs its own message loop; the poll goes on meanwhile
  bool closing_ = false;
};

}  // namespace velmora
