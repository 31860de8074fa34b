#pragma once
// velmora --add-to-xscreensaver [--window]: the command, with its outcome on
// standard output (an error on standard error) and, with --window, in a
// message window as well, for the desktop entry's action, whose output
// nobody sees.

namespace velmora {

// Before any application object exists. Returns the exit status.
int RunAddToXScreenSaver(bool inWindow, int& argc, char** argv);

}  // namespace velmora
