#include "display_check.h"

namespace velmora {

namespace {

enum class Need { Nothing, X11, Wayland, GraphicalSession };

Need NeedOf(const CommandLine& line) {
  switch (line.mode) {
    case RunMode::Help:
    case RunMode::Error:
    case RunMode::Headless:
    case RunMode::IdleWatch:  // it names the session it misses itself
      return Need::Nothing;
    case RunMode::AddToXScreenSaver:
      return line.host.target == HostTarget::OwnWindow ? Need::GraphicalSession : Need::Nothing;
    case RunMode::Host:
      return line.host.target == HostTarget::Root || line.host.target == HostTarget::WindowId ? Need::X11
                                                                                     : Need::GraphicalSession;
    case RunMode::PasswordChange:
      return Need::Nothing;
    case RunMode::Configuration:
    case RunMode::Saver:
    case RunMode::Preview:
    case RunMode::Bench:
      return Need::GraphicalSession;
    case RunMode::Layer:
      return Need::Wayland;
  }
  return Need::GraphicalSession;
}

}  // namespace

std::optional<DisplayRefusal> CheckDisplay(const CommandLine& line, const DisplayEnvironment& environment) {
  switch (NeedOf(line)) {
    case Need::Nothing:
      return std::nullopt;
    case Need::X11:
      // The host's window or the root window is an X window, whatever the toolkit draws on.
      if (!environment.x11.empty()) return std::nullopt;
      return DisplayRefusal{"velmora: --root and --window-id are for X11 screen-saver hosts such as XScreenSaver, "
                            "and DISPLAY is not set; on Wayland, \"velmora --idle 300\" starts the saver "
                            "after 5 minutes without input",
                            kUsageExitStatus};
    case Need::Wayland:
      if (!environment.wayland.empty()) return std::nullopt;
      return DisplayRefusal{"velmora: --layer draws on a Wayland compositor's layer shell, and WAYLAND_DISPLAY is "
                            "not set; under X11, run \"velmora /s\" or add Velmora to XScreenSaver",
                            kUsageExitStatus};
    case Need::GraphicalSession:
      if (!environment.x11.empty() || !environment.wayland.empty() || environment.otherPlatform)
        return std::nullopt;
      return DisplayRefusal{"velmora: needs a graphical session, and neither DISPLAY nor WAYLAND_DISPLAY is set; "
                            "without one, --snapshot FILE, --dump-scene FILE, --add-to-xscreensaver, --version "
                            "and --help work",
                            1};
  }
  return std::nullopt;
}

}  // namespace velmora
