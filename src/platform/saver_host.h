#pragma once
// What the screen-saver modes need of the operating system: the password check
// that guards the saver's end, the password change, the cursor position and the
// host's native windows. One implementation per system; tests derive fakes.

#include <cstdint>
#include <memory>
#include <optional>

namespace velmora {

// A native window: an HWND on Windows, an X11 window id elsewhere.
using NativeWindow = std::uintptr_t;

struct CursorPoint {
  std::int32_t x = 0;  // screen pixels
  std::int32_t y = 0;
  friend bool operator==(const CursorPoint&, const CursorPoint&) = default;
};

struct WindowSize {
  int width = 0;  // pixels
  int height = 0;
};

class SaverHost {
 public:
  virtual ~SaverHost() = default;
  // True when the saver may close: no password is asked for, or the user gave it.
  virtual bool VerifyPassword(NativeWindow saver) = 0;
  // Shows the system's dialog for a new screen-saver password, when the system has one.
  virtual void ChangePassword(NativeWindow parent) = 0;
  virtual CursorPoint CursorPos() = 0;
  // The window's outer size; nothing when no such window exists (any more).
  virtual std::optional<WindowSize> WindowBounds(NativeWindow window) = 0;
  // The window behind all others that covers the screen: X11's root window.
  virtual NativeWindow DesktopWindow() = 0;
};

std::unique_ptr<SaverHost> CreateSaverHost();

}  // namespace velmora
