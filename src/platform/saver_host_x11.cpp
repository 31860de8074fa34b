// Screen-saver host services under X11. The desktop's screen locker does the
// locking there, so the saver asks no password and changes none. Without an X
// display (a Wayland session without its X server) there is no pointer to ask
// for and no window to find.

#include <X11/Xlib.h>

#include "saver_host.h"

namespace velmora {

namespace {

// Set while a request runs whose failure is an answer, not a fault.
bool g_request_failed = false;

int NoteError(Display*, XErrorEvent*) {
  g_request_failed = true;
  return 0;
}

class X11SaverHost : public SaverHost {
 public:
  // Our own connection, so that nothing here depends on the toolkit's.
  X11SaverHost() : display_(XOpenDisplay(nullptr)) {}
  ~X11SaverHost() override {
    if (display_) XCloseDisplay(display_);
  }
  X11SaverHost(const X11SaverHost&) = delete;
  X11SaverHost& operator=(const X11SaverHost&) = delete;

  bool VerifyPassword(NativeWindow) override { return true; }
  void ChangePassword(NativeWindow) override {}

  std::optional<CursorPoint> CursorPos() override {
    if (!display_) return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
      last_ = {rootX, rootY};
    return last_;
  }

  std::optional<WindowSize> WindowBounds(NativeWindow window) override {
    if (!display_ || window == 0) return std::nullopt;
    XSync(display_, False);
    g_request_failed = false;
    const auto previous = XSetErrorHandler(NoteError);
    XWindowAttributes attributes{};
    const Status ok = XGetWindowAttributes(display_, static_cast<Window>(window), &attributes);
    XSync(display_, False);
    XSetErrorHandler(previous);
    if (!ok || g_request_failed) return std::nullopt;
    return WindowSize{attributes.width, attributes.height};
  }

  NativeWindow DesktopWindow() override { return display_ ? DefaultRootWindow(display_) : 0; }

 private:
  Display* display_;
  CursorPoint last_;  // kept when the pointer is on another screen
};

}  // namespace

std::unique_ptr<SaverHost> CreateSaverHost() { return std::make_unique<X11SaverHost>(); }

}  // namespace velmora
