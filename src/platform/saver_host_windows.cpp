// Screen-saver host services on Windows: the screen-saver password of
// "password.cpl" and "mpr.dll", both loaded from the system directory at run time.

#include <windows.h>

#include <string>

#include "saver_host.h"

namespace velmora {

namespace {

using VerifyScreenSavePwdFn = BOOL(WINAPI*)(HWND);
using PwdChangePasswordAFn = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);

std::string SystemDirectoryFile(const char* name) {
  char buffer[MAX_PATH] = {};
  ::GetSystemDirectoryA(buffer, MAX_PATH);
  std::string path(buffer);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + name;
}

// A library loaded by full path, freed on every way out.
class Library {
 public:
  explicit Library(const char* name) : module_(::LoadLibraryA(SystemDirectoryFile(name).c_str())) {}
  ~Library() {
    if (module_) ::FreeLibrary(module_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Nothing when the library or the entry point is missing.
  template <typename Fn>
  Fn Entry(const char* name) const {
    if (!module_) return nullptr;
    // Through the generic function pointer type, which converts to any other without a warning.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

// The value must be a 32-bit integer; any other type counts as no password.
bool PasswordWanted() {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  const LONG result =
      ::RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value && value != 0;
}

class WindowsSaverHost : public SaverHost {
 public:
  bool VerifyPassword(NativeWindow saver) override {
    if (!PasswordWanted()) return true;
    const Library library("password.cpl");
    const auto verify = library.Entry<VerifyScreenSavePwdFn>("VerifyScreenSavePwd");
    if (!verify) return true;
    return verify(reinterpret_cast<HWND>(saver)) != 0;
  }

  void ChangePassword(NativeWindow parent) override {
    const Library library("mpr.dll");
    if (const auto change = library.Entry<PwdChangePasswordAFn>("PwdChangePasswordA"))
      change("SCRSAVE", reinterpret_cast<HWND>(parent), 0, nullptr);
  }

  std::optional<CursorPoint> CursorPos() override {
    POINT p{};
    if (::GetCursorPos(&p)) last_ = {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
    return last_;
  }

  std::optional<WindowSize> WindowBounds(NativeWindow window) override {
    const HWND hwnd = reinterpret_cast<HWND>(window);
    RECT r{};
    if (!::IsWindow(hwnd) || !::GetWindowRect(hwnd, &r)) return std::nullopt;
    return WindowSize{static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)};
  }

  NativeWindow DesktopWindow() override { return reinterpret_cast<NativeWindow>(::GetDesktopWindow()); }

 private:
  CursorPoint last_;  // kept while the desktop is switched and the position cannot be read
};

}  // namespace

std::unique_ptr<SaverHost> CreateSaverHost() { return std::make_unique<WindowsSaverHost>(); }

}  // namespace velmora
