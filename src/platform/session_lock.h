#pragma once
// A lock that one process at a time holds in the user's session, released when
// that process ends, however it ends (a crash or a kill too).

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace velmora {

class SessionLock {
 public:
  // What the system gave; kNone guards nothing.
  static constexpr std::intptr_t kNone = -1;
  explicit SessionLock(std::intptr_t handle) : handle_(handle) {}
  ~SessionLock();
  SessionLock(SessionLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  // The lock held before goes with other.
  SessionLock& operator=(SessionLock&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;

 private:
  std::intptr_t handle_;
};

// The lock of that name (letters, digits and dashes): nothing while another
// process holds it. Where no lock can be made at all, a lock that guards
// nothing, so that the caller goes on as it would without one.
//
// POSIX systems: a file lock in $XDG_RUNTIME_DIR, named for the display
// ($DISPLAY, else $WAYLAND_DISPLAY), so that each graphical session of the
// user has its own; beside the styles file without that folder, and also when
// VELMORA_CONFIG_DIR gives the run a settings folder of its own. Windows: a
// named mutex of the logon session.
std::optional<SessionLock> TakeSessionLock(std::string_view name);

}  // namespace velmora
