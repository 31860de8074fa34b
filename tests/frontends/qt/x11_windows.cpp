#include "x11_windows.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>

namespace velmora::test {

namespace {

// A window may go while it is looked at; that is an answer, not a fault.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

QString Title(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  QString title;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    XFree(data);
  }
  return title;
}

// _NET_WM_ICON: width, height and width * height pixels, for each picture in turn.
std::vector<int> IconSides(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<int> sides;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);  // 32-bit items come as longs
    for (unsigned long i = 0; i + 2 <= count;) {
      const unsigned long width = values[i], height = values[i + 1];
      if (width == 0 || width != height) break;
      sides.push_back(static_cast<int>(width));
      i += 2 + width * height;
    }
    XFree(data);
  }
  return sides;
}

}  // namespace

std::vector<ChildWindow> ChildWindows(unsigned long window) {
  std::vector<ChildWindow> found;
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return found;
  const auto previous = XSetErrorHandler(IgnoreError);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display.get(), window, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      ChildWindow child;
      child.id = children[i];
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display.get(), children[i], &attributes)) continue;
      child.size = QSize(attributes.width, attributes.height);
      child.viewable = attributes.map_state == IsViewable;
      XClassHint hint{};
      if (XGetClassHint(display.get(), children[i], &hint)) {
        child.program = QString::fromLocal8Bit(hint.res_name);
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
      child.title = Title(display.get(), children[i]);
      child.icons = IconSides(display.get(), children[i]);
      found.push_back(child);
    }
    if (children) XFree(children);
  }
  XSync(display.get(), False);
  XSetErrorHandler(previous);
  return found;
}

unsigned long ScreenRoot() {
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  return display ? DefaultRootWindow(display.get()) : 0;
}

}  // namespace velmora::test
