// The session bus on POSIX systems: libdbus takes $DBUS_SESSION_BUS_ADDRESS,
// then the user's bus at $XDG_RUNTIME_DIR/bus, and starts one only after
// both ("autolaunch:"). The address "disabled:" connects to nothing.

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "session_bus.h"

namespace velmora {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool UsersBusRuns() {
  if (!Set("XDG_RUNTIME_DIR")) return false;
  const std::string socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
  struct stat st {};
  return ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

void KeepFromStartingSessionBus() {
  if (Set("DBUS_SESSION_BUS_ADDRESS") || UsersBusRuns()) return;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace velmora
