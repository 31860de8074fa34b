#include "x11_windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace velmora::test {

namespace {

// A window may go while it is looked at; that is an answer, not a fault.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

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
