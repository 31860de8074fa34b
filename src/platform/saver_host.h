#pragma once
// What the screen-saver modes need of the operating system: the password check
// that guards the saver's end, the password change, the cursor position and the
// host's native windows. One implementation per system; tests derive fakes.

#include <cstdint>
#include <memory>
#include <optional>

#include "screen_geometry.h"

namespace velmora {

// A native window: an HWND on Windows, an X11 window id elsewhere.
using NativeWindow = std::uintptr_t;

class SaverHost {
 public:
  virtual ~SaverHost() = default;
  // True when the saver may close: no password is asked for, or the user gave it.
  virtual bool VerifyPassword(NativeWindow saver) = 0;
  // Shows the system's dialog for a new screen-saver password, when the system has one.
  virtual void ChangePassword(NativeWindow parent) = 0;
  // Where the pointer is on the screen; nothing where the system has no global
  // pointer to ask for (a Wayland session, no X display).
  virtual std::optional<CursorPoint> CursorPos() = 0;
  // The window's outer size; nothing when no such window exists (any more).
  virtual std::optional<WindowSize> WindowBounds(NativeWindow window) = 0;
  // The window behind all others that covers the screen: X11's root window.
  virtual NativeWindow DesktopWindow() = 0;
};

std::unique_ptr<SaverHost> CreateSaverHost();

}  // namespace velmora
