#pragma once
// What the X server knows of windows, asked on a connection of the test's own:
// the child windows that another process put into a window of the test's, the
// top-level windows of another program.

#include <QSize>
#include <QString>
#include <vector>

namespace velmora::test {

struct ChildWindow {
  unsigned long id = 0;
  QSize size;       // pixels
  QString program;  // WM_CLASS: the instance name, as Qt sets it from the program's name
  bool viewable = false;
  QString title;           // _NET_WM_NAME, the title a window manager shows
  std::vector<int> icons;  // sides of the pictures in _NET_WM_ICON, pixels
};

// The children of window, bottom first; none when it does not exist.
std::vector<ChildWindow> ChildWindows(unsigned long window);

// The root window of the default screen.
unsigned long ScreenRoot();

}  // namespace velmora::test
