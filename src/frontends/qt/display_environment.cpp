#include "display_environment.h"

#include <cstdlib>
#include <string>

namespace velmora {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DisplayEnvironment ToolkitDisplayEnvironment() {
  // QT_QPA_PLATFORM names the platform plugins to try, the first first ("wayland;xcb");
  // others, such as "offscreen" or "linuxfb", draw without either display.
  const std::string platform = Variable("QT_QPA_PLATFORM");
  const bool other = !platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland");
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), other};
}

}  // namespace velmora
