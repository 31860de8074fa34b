// A stand-in for the system's screen-saver settings page: a window with a
// preview area, into which it starts the saver with /p <window>.
//
//   preview_host.exe SAVER FOLDER
//
// Prints the preview window's handle and size, then watches FOLDER: a file
// "resize" there makes the window larger, a file "space" types Space into the
// preview (the settings page hands its keys on so), a file "close" destroys the
// window. Exits with the saver's exit status once the saver has ended, or 99 when it
// has not ended within ten seconds of the window's end.

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kLargerWidth = 400, kLargerHeight = 300;
constexpr UINT_PTR kWatchTimer = 1;
constexpr DWORD kSaverEndMs = 10000;

struct Host {
  std::filesystem::path folder;
  bool resized = false;
  bool spaced = false;
};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* host = reinterpret_cast<Host*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_TIMER:
      if (host && !host->resized && std::filesystem::exists(host->folder / "resize")) {
        host->resized = true;
        RECT r{0, 0, kLargerWidth, kLargerHeight};
        ::AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        ::SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
      }
      if (host && !host->spaced && std::filesystem::exists(host->folder / "space")) {
        host->spaced = true;
        if (const HWND preview = ::GetWindow(hwnd, GW_CHILD)) ::PostMessageW(preview, WM_CHAR, L' ', 1);
      }
      if (host && std::filesystem::exists(host->folder / "close")) ::DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: preview_host SAVER FOLDER\n", stderr);
    return 2;
  }
  Host host{argv[2]};
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"PreviewHost";
  ::RegisterClassW(&wc);
  RECT r{0, 0, kWidth, kHeight};
  ::AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  const HWND window = ::CreateWindowW(L"PreviewHost", L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                      r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&host));
  ::SetTimer(window, kWatchTimer, 100, nullptr);

  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" /p " +
                         std::to_wstring(reinterpret_cast<std::uintptr_t>(window));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &saver)) {
    std::fprintf(stderr, "cannot start the saver (error %lu)\n", ::GetLastError());
    return 2;
  }
  std::printf("window %llu %dx%d\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)), kWidth,
              kHeight);
  std::fflush(stdout);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  DWORD status = 99;
  if (::WaitForSingleObject(saver.hProcess, kSaverEndMs) == WAIT_OBJECT_0) ::GetExitCodeProcess(saver.hProcess, &status);
  else ::TerminateProcess(saver.hProcess, 99);
  ::CloseHandle(saver.hThread);
  ::CloseHandle(saver.hProcess);
  std::printf("saver ended %lu\n", status);
  return static_cast<int>(status);
}
