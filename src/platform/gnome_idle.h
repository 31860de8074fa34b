#pragma once
// GNOME's idle time and "don't blank now" requests on the session bus:
// org.gnome.Mutter.IdleMonitor tells an idle watch and a user-active watch
// through WatchFired (nothing is polled), and org.gnome.SessionManager's
// IsInhibited answers for the programs that inhibit idling there.

#include <chrono>
#include <functional>
#include <memory>

namespace velmora {

class MutterIdleMonitor {
 public:
  // Nothing where the session bus has no org.gnome.Mutter.IdleMonitor.
  static std::unique_ptr<MutterIdleMonitor> Open(std::chrono::milliseconds idle, std::function<void()> onIdle,
                                                 std::function<void()> onActive);
  ~MutterIdleMonitor();
  MutterIdleMonitor(const MutterIdleMonitor&) = delete;
  MutterIdleMonitor& operator=(const MutterIdleMonitor&) = delete;

  class Receiver;

 private:
  explicit MutterIdleMonitor(std::unique_ptr<Receiver> receiver);
  std::unique_ptr<Receiver> receiver_;
};

// Whether a program inhibits idling through GNOME's session manager (flag 8);
// false where there is none. Waits a second at most for the answer.
bool GnomeSessionInhibitsIdle();

}  // namespace velmora
