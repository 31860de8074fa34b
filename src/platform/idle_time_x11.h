#pragma once
// The X server's idle time, from the SYNC extension's IDLETIME counter: two
// alarms, one when the counter reaches the idle time and one when input sets
// it back, so the server tells both and nothing is polled. A connection of
// its own, read from the Qt event loop.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace velmora {

class X11IdleTime {
 public:
  // Nothing where $DISPLAY cannot be opened or the server has no IDLETIME counter.
  static std::unique_ptr<X11IdleTime> Open(std::chrono::milliseconds idle, std::function<void()> onIdle,
                                           std::function<void()> onActive);
  ~X11IdleTime();
  X11IdleTime(const X11IdleTime&) = delete;
  X11IdleTime& operator=(const X11IdleTime&) = delete;

  struct State;

 private:
  explicit X11IdleTime(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The name of a screen-saver daemon that runs on $DISPLAY ("XScreenSaver",
// or another one registered with the MIT-SCREEN-SAVER extension); empty for
// none, and where there is no display.
std::string X11SaverDaemon();

}  // namespace velmora
