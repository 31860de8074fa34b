#include "saver_screen.h"

#include <windowsx.h>

#include <string>

#include "engine.h"
#include "error_box.h"
#include "options_dialog.h"
#include "session.h"

namespace velmora {

namespace {

std::vector<ScreenArea> Monitors() {
  std::vector<Monitor> monitors;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (::GetMonitorInfoW(monitor, &info)) {
          const RECT& r = info.rcMonitor;
          reinterpret_cast<std::vector<Monitor>*>(data)->push_back(
              {{r.left, r.top, r.right - r.left, r.bottom - r.top}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  std::vector<ScreenArea> areas = SaverMonitorOrder(monitors);
  if (areas.empty()) areas.push_back({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
  return areas;
}

// What a WM_CHAR types, as UTF-8. Half of a character beyond the first 65536
// comes alone; it types all the same.
std::string TypedText(WPARAM unit) {
  const auto c = static_cast<wchar_t>(unit);
  if (c >= 0xD800 && c <= 0xDFFF) return "\xEF\xBF\xBD";
  return Narrow(std::wstring(1, c));
}

}  // namespace

SaverScreen::SaverScreen(Engine& engine, Session& session, SaverHost& host, DialogMaker optionsDialog)
    : engine_(engine),
      session_(session),
      host_(host),
      options_dialog_(std::move(optionsDialog)),
      policy_(*this),
      host_watch_(*this),
      animationTimer(session),
      cursor_poll_(SaverPolicy::kCursorPollMs, [this] { policy_.CursorPollTick(); }),
      host_watch_timer_(HostWindowWatch::kWatchMs, [this] { host_watch_.Tick(); }) {
  session_.SetSaverTimer(&animationTimer);
}

SaverScreen::~SaverScreen() {
  session_.SetSaverTimer(nullptr);
  SetCursorHidden(false);
}

HWND SaverScreen::MainWindow() const { return windows_.empty() ? nullptr : windows_.front()->hwnd(); }

void SaverScreen::EnterSaverMode() {
  Scene& scene = engine_.scene().graph;
  const Camera& camera = *engine_.scene().camera;
  for (const ScreenArea& area : Monitors()) {
    SceneWindow::Placement placement;
    placement.style = WS_POPUP;
    // On top of everything, and no button on the task bar.
    placement.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    placement.rect = RECT{area.x, area.y, area.x + area.width, area.y + area.height};
    windows_.push_back(std::make_unique<SceneWindow>(
        scene, camera, placement, [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Message(h, m, w, l); }));
  }
  policy_.EnterSaverMode();
  Show();
  ::SetForegroundWindow(MainWindow());
  ::SetFocus(MainWindow());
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
  host_watch_.Start();
  Show();
  return true;
}

void SaverScreen::Show() {
  for (const auto& window : windows_) ::ShowWindow(window->hwnd(), SW_SHOWNOACTIVATE);
  StartSaver();
  for (const auto& window : windows_) ::UpdateWindow(window->hwnd());
}

void SaverScreen::StartSaver() {
  RunHandler(MainWindow(), [this] {
    // A box would stop the saver (and a preview's host): the debugger's log only.
    if (const auto missing = session_.ShowSaver())
      ::OutputDebugStringW(Widen(std::string("velmora: ") + missing->what() + "\n").c_str());
  }, ErrorPlace::SaverScreen);
}

void SaverScreen::OpenOptions() {
  OptionsDialog* dialog = nullptr;
  if (!RunHandler(MainWindow(), [&] { dialog = &options_dialog_(); }, ErrorPlace::SaverScreen)) return;
  dialog->OnClose([this] { OptionsClosed(); });
  session_.OpenOptionsOverSaver();
  dialog->Show();
  // As the viewer hidden on a black form, until the dialog closes.
  windows_.front()->HideScene();
}

void SaverScreen::OptionsClosed() {
  bool showScene = true;  // also after an error: the scene as far as it was built
  RunHandler(MainWindow(), [&] { showScene = session_.CloseOptionsOverSaver(); }, ErrorPlace::SaverScreen);
  if (showScene) windows_.front()->ShowScene();
}

int SaverScreen::ReportCloseSave(int runStatus) const {
  if (!close_save_.message.empty())
    ::MessageBoxW(nullptr, Widen(close_save_.message).c_str(), ProgramTitle().c_str(),
                  MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
  return close_save_.Status(runStatus);
}

void SaverScreen::StartCursorPoll(int intervalMs) { cursor_poll_.Start(static_cast<UINT>(intervalMs)); }

void SaverScreen::StopCursorPoll() { cursor_poll_.SetEnabled(false); }

std::optional<CursorPoint> SaverScreen::CursorPosition() { return host_.CursorPos(); }

void SaverScreen::SetCursorHidden(bool hidden) {
  if (hidden == cursor_hidden_) return;
  ::ShowCursor(hidden ? FALSE : TRUE);
  cursor_hidden_ = hidden;
}

bool SaverScreen::AskPassword() { return host_.VerifyPassword(reinterpret_cast<NativeWindow>(MainWindow())); }

void SaverScreen::CloseSaver() { ::SendMessageW(MainWindow(), WM_CLOSE, 0, 0); }

void SaverScreen::StartHostWatch(int intervalMs) { host_watch_timer_.Start(static_cast<UINT>(intervalMs)); }

void SaverScreen::StopHostWatch() { host_watch_timer_.SetEnabled(false); }

std::optional<WindowSize> SaverScreen::HostWindowSize() {
  RECT client{};
  if (!::IsWindow(host_window_) || !::GetClientRect(host_window_, &client)) return std::nullopt;
  return WindowSize{static_cast<int>(client.right), static_cast<int>(client.bottom)};
}

void SaverScreen::FitToHostWindow(WindowSize size) {
  const HWND child = MainWindow();
  RECT own{};
  if (!child || !::GetClientRect(child, &own)) return;
  if (own.right != size.width || own.bottom != size.height)
    ::SetWindowPos(child, nullptr, 0, 0, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SaverScreen::EndWithHostWindow() {
  // A host whose process ended took our child window along without a word to
  // us; one that destroyed only its own window may have left ours behind.
  if (const HWND child = MainWindow(); child && ::IsWindow(child)) ::DestroyWindow(child);
  ::PostQuitMessage(0);
}

std::optional<LRESULT> SaverScreen::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      // A key that types a character; Shift, Ctrl, arrows and function keys type none.
      if (policy_.KeyPressed(TypedText(wParam)) == KeyOutcome::OpenOptions) OpenOptions();
      return 0;
    case WM_MOUSEMOVE: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ClientToScreen(hwnd, &at);
      policy_.PointerMoved({static_cast<std::int32_t>(at.x), static_cast<std::int32_t>(at.y)});
      return 0;
    }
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
      if (hwnd != MainWindow()) {
        ::SendMessageW(MainWindow(), WM_CLOSE, 0, 0);
        return 0;
      }
      host_watch_timer_.SetEnabled(false);
      // A message box now would stand over the closing saver: ReportCloseSave shows it.
      close_save_ = session_.CloseSaver(policy_);
      // An error box over the saver goes with it, so that the program ends
      // whatever went wrong before.
      CloseUnwaitedErrorBoxes();
      for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) ::DestroyWindow((*it)->hwnd());
      return 0;
    case WM_DESTROY:
      if (hwnd == MainWindow()) {
        cursor_poll_.SetEnabled(false);
        host_watch_timer_.SetEnabled(false);
        ::PostQuitMessage(0);
      }
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace velmora
