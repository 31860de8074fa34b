#include "idle_source_choice.h"

namespace velmora {

std::string IdleSourceName(IdleSourceKind kind) {
  switch (kind) {
    case IdleSourceKind::ExtIdleNotifier:
      return "ext_idle_notifier_v1";
    case IdleSourceKind::KdeIdle:
      return "org_kde_kwin_idle";
    case IdleSourceKind::MutterIdleMonitor:
      return "org.gnome.Mutter.IdleMonitor";
    case IdleSourceKind::X11IdleTime:
      return "the X server's IDLETIME counter";
  }
  return {};
}

std::string NoIdleSourceMessage(bool waylandDisplay, bool x11Display, bool sessionBus) {
  if (!waylandDisplay && !x11Display)
    return "velmora: --idle needs a graphical session, and neither WAYLAND_DISPLAY nor DISPLAY is set";
  std::string missing;
  const auto add = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
  if (waylandDisplay) add("the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle");
  add(sessionBus ? "no org.gnome.Mutter.IdleMonitor on the session bus" : "no session bus for org.gnome.Mutter.IdleMonitor");
  add(x11Display ? "the X server has no IDLETIME counter (SYNC extension)" : "no X display (DISPLAY is not set)");
  return "velmora: no idle time to watch here: " + missing;
}

std::string SaverDaemonRefusal(const std::string& daemon) {
  const std::string how = daemon == "XScreenSaver" ? " (velmora --add-to-xscreensaver puts it in its list)" : "";
  return "velmora: " + daemon + " runs in this session and starts the screen saver itself; let it start Velmora" +
         how + " instead of --idle";
}

std::vector<std::string> SaverChildArguments(bool layerShellOffered) {
  if (layerShellOffered) return {"--layer"};
  return {"/s"};
}

}  // namespace velmora
