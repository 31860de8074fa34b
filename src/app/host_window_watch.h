#pragma once
// A run drawn inside a window of another program (the preview area of a
// screen-saver host's settings page, the window an X screen-saver host made
// for a run) keeps to that window's size and ends when that window, or the
// program that made it, is gone. Decided once for every front end: the view
// runs the timer, measures the window and carries out what the watch asks.
//
//   front end                        HostWindowWatch       HostWindowView
//   inside the host's window   ->    Start()         ->    StartHostWatch(100)
//   watch timer tick           ->    Tick()          ->    HostWindowSize(), then
//                                                          FitToHostWindow(size), or when gone:
//                                                          StopHostWatch(), EndWithHostWindow()

#include <optional>

#include "screen_geometry.h"

namespace velmora {

class HostWindowView {
 public:
  virtual ~HostWindowView() = default;

  // The view's timer calls Tick() every intervalMs until stopped.
  virtual void StartHostWatch(int intervalMs) = 0;
  virtual void StopHostWatch() = 0;
  // The size of the host window's area that the run fills, in pixels; nothing
  // once the window, or the program that made it, no longer exists.
  virtual std::optional<WindowSize> HostWindowSize() = 0;
  // Gives the run's window that size, where it differs.
  virtual void FitToHostWindow(WindowSize size) = 0;
  // Ends the program with status 0 as the host meant by taking its window
  // away: at once, no close request, nothing asked and nothing written.
  virtual void EndWithHostWindow() = 0;
};

class HostWindowWatch {
 public:
  // How often the host's window is looked at: a host that goes takes the run
  // with it within this time and the run's own end (well inside a quarter of a
  // second together), and a new size is followed as soon. A look is one
  // question to the window system, ten a second cost next to nothing.
  static constexpr int kWatchMs = 100;

  explicit HostWindowWatch(HostWindowView& view);

  // Once the run's window is inside the host's, at its size.
  void Start();
  void Tick();

 private:
  HostWindowView& view_;
  bool ended_ = false;
};

}  // namespace velmora
