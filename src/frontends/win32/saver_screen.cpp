#include "saver_screen.h"

#include "engine.h"
#include "error_box.h"
#include "styles_store.h"

namespace velmora {

namespace {

// Monitor areas in screen pixels, the primary monitor first.
std::vector<RECT> Monitors() {
  std::vector<RECT> areas;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (::GetMonitorInfoW(monitor, &info)) {
          auto& list = *reinterpret_cast<std::vector<RECT>*>(data);
          if (info.dwFlags & MONITORINFOF_PRIMARY)
            list.insert(list.begin(), info.rcMonitor);
          else
            list.push_back(info.rcMonitor);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&areas));
  if (areas.empty())
    areas.push_back(RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
  return areas;
}

}  // namespace

SaverScreen::SaverScreen(Engine& engine, StylesStore& store, SaverHost& host)
    : engine_(engine),
      store_(store),
      host_(host),
      animationTimer(kAnimationMs, [&engine] { engine.AnimateStep(); }),
      cursor_poll_(kCursorPollMs, [this] { PollCursor(); }),
      host_watch_(kHostWatchMs, [this] { WatchHost(); }) {}

SaverScreen::~SaverScreen() {
  if (cursor_hidden_) ::ShowCursor(TRUE);
}

HWND SaverScreen::form() const { return windows_.empty() ? nullptr : windows_.front()->hwnd(); }

void SaverScreen::EnterSaverMode() {
  Scene& scene = engine_.scene().graph;
  const Camera& camera = *engine_.scene().camera;
  for (const RECT& area : Monitors()) {
    SceneWindow::Placement placement;
    placement.style = WS_POPUP;
    // On top of everything, and no button on the task bar.
    placement.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    placement.rect = area;
    windows_.push_back(std::make_unique<SceneWindow>(
        scene, camera, placement, [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Message(h, m, w, l); }));
  }
  hooks_keys_ = true;
  // One sample at once only records where the cursor is.
  last_cursor_ = host_.CursorPos();
  cursor_poll_.SetEnabled(true);
  ::ShowCursor(FALSE);
  cursor_hidden_ = true;
  Show();
  ::SetForegroundWindow(form());
  ::SetFocus(form());
}

bool SaverScreen::EnterPreviewMode(HWND host) {
  RECT client{};
  if (!host || !::IsWindow(host) || !::GetClientRect(host, &client)) return false;
  host_window_ = host;
  SceneWindow::Placement placement;
  placement.style = WS_CHILD;
  placement.parent = host;
  placement.rect = client;
  windows_.push_back(std::make_unique<SceneWindow>(
      engine_.scene().graph, *engine_.scene().camera, placement,
      [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Message(h, m, w, l); }));
  host_watch_.SetEnabled(true);
  Show();
  return true;
}

void SaverScreen::Show() {
  for (const auto& window : windows_) ::ShowWindow(window->hwnd(), SW_SHOWNOACTIVATE);
  FormShow();
  for (const auto& window : windows_) ::UpdateWindow(window->hwnd());
}

void SaverScreen::FormShow() {
  animationTimer.SetEnabled(false);
  if (RunHandler(form(), [this] { store_.InitEngine(); })) animationTimer.SetEnabled(true);
}

void SaverScreen::FormClose() {
  RunHandler(form(), [this] { store_.SaveStyles(); });
}

bool SaverScreen::CloseRequest() {
  if (asking_ || closing_) return false;
  asking_ = true;
  const bool ok = host_.VerifyPassword(reinterpret_cast<NativeWindow>(form()));
  asking_ = false;
  if (!ok) return false;
  if (cursor_hidden_) {
    ::ShowCursor(TRUE);
    cursor_hidden_ = false;
  }
  ::SendMessageW(form(), WM_CLOSE, 0, 0);
  return true;
}

void SaverScreen::PollCursor() {
  const CursorPoint now = host_.CursorPos();
  const bool moved = now != last_cursor_;
  last_cursor_ = now;
  if (moved && CloseRequest()) cursor_poll_.SetEnabled(false);
}

void SaverScreen::WatchHost() {
  const HWND child = form();
  if (!child) return;
  if (!::IsWindow(host_window_)) {
    // The host went without destroying its children first (another process's
    // window): the preview ends as if it had.
    host_watch_.SetEnabled(false);
    ::DestroyWindow(child);
    return;
  }
  RECT host{}, own{};
  ::GetClientRect(host_window_, &host);
  ::GetClientRect(child, &own);
  if (host.right != own.right || host.bottom != own.bottom)
    ::SetWindowPos(child, nullptr, 0, 0, host.right, host.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<LRESULT> SaverScreen::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_CHAR:
      // A key that types a character; Shift, Ctrl, arrows and function keys type none.
      if (hooks_keys_) CloseRequest();
      return 0;
    case WM_SETCURSOR:
      if (host_window_) {
        ::SetCursor(nullptr);  // no cursor over the preview
        return TRUE;
      }
      return std::nullopt;
    case WM_SYSCOMMAND:
      // The system must not start a screen saver over this one.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) return 0;
      return std::nullopt;
    case WM_CLOSE:
      if (hwnd != form()) {
        ::SendMessageW(form(), WM_CLOSE, 0, 0);
        return 0;
      }
      closing_ = true;
      animationTimer.SetEnabled(false);
      cursor_poll_.SetEnabled(false);
      host_watch_.SetEnabled(false);
      FormClose();
      for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) ::DestroyWindow((*it)->hwnd());
      return 0;
    case WM_DESTROY:
      if (hwnd == form()) {
        animationTimer.SetEnabled(false);
        cursor_poll_.SetEnabled(false);
        host_watch_.SetEnabled(false);
        ::PostQuitMessage(0);
      }
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace velmora
