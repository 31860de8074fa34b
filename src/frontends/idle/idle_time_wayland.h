#pragma once
// The compositor's idle time, as the idle watcher hears it: ext_idle_notifier_v1
// or org_kde_kwin_idle, whichever the app's order takes first, with the seat's
// idle notification that honours idle inhibitors (a player's or a browser's
// zwp_idle_inhibitor_v1), so the compositor tells "idle" and "resumed" and
// nothing is polled. A connection of its own, which the caller's event loop reads.

#include <chrono>
#include <functional>
#include <memory>

#include "idle_source_choice.h"

namespace velmora {

class WaylandIdleTime {
 public:
  // Connects to $WAYLAND_DISPLAY and learns what the compositor offers;
  // nothing where no compositor answers.
  static std::unique_ptr<WaylandIdleTime> Connect();
  ~WaylandIdleTime();
  WaylandIdleTime(const WaylandIdleTime&) = delete;
  WaylandIdleTime& operator=(const WaylandIdleTime&) = delete;

  // ExtIdleNotifier or KdeIdle, where offered with a seat.
  bool Offers(IdleSourceKind kind) const;
  // zwlr_layer_shell_v1, for the saver's surfaces.
  bool OffersLayerShell() const;

  // Starts the notification of that kind; false when it is not offered.
  bool Watch(IdleSourceKind kind, std::chrono::milliseconds idle, std::function<void()> onIdle,
             std::function<void()> onActive);

  // The connection's descriptor, to read when it is readable; then Dispatch,
  // which is false once the compositor's connection is gone.
  int Descriptor() const;
  bool Dispatch();

  struct State;

 private:
  explicit WaylandIdleTime(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace velmora
