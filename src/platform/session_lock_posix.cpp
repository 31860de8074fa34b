// The session lock on POSIX systems: flock() on a file that stays; a lock
// that ends with its process, where a file that is made and removed would
// outlive a kill.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "session_lock.h"
#include "settings_folder.h"

namespace velmora {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path LockFolder() {
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  if (Environment("VELMORA_CONFIG_DIR").empty() && !runtime.empty()) return runtime;
  return StylesFilePath().parent_path();
}

// The display's name as part of a file name: ":0", "wayland-1".
std::string SessionName() {
  std::string display = Environment("DISPLAY");
  if (display.empty()) display = Environment("WAYLAND_DISPLAY");
  for (char& c : display)
    if (c == '/') c = '_';
  return display;
}

}  // namespace

SessionLock::~SessionLock() {
  if (handle_ != kNone) ::close(static_cast<int>(handle_));
}

std::optional<SessionLock> TakeSessionLock(std::string_view name) {
  const std::filesystem::path file = LockFolder() / ("velmora-" + std::string(name) + "-" + SessionName() + ".lock");
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return SessionLock(SessionLock::kNone);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return SessionLock(fd);
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return std::nullopt;
  return SessionLock(SessionLock::kNone);
}

}  // namespace velmora
