#pragma once
// Where the idle watcher learns of the session's idle time, what it refuses to
// run beside, and how it starts the saver: decided here, for every system's
// adapters.

#include <array>
#include <string>
#include <vector>

namespace velmora {

enum class IdleSourceKind {
  ExtIdleNotifier,    // Wayland's ext_idle_notifier_v1
  KdeIdle,            // Wayland's org_kde_kwin_idle
  MutterIdleMonitor,  // GNOME's org.gnome.Mutter.IdleMonitor on the session bus
  X11IdleTime,        // the X server's IDLETIME counter (XSync)
};

// Tried in this order; the first that the session offers is the one.
inline constexpr std::array<IdleSourceKind, 4> kIdleSourceOrder{
    IdleSourceKind::ExtIdleNotifier, IdleSourceKind::KdeIdle, IdleSourceKind::MutterIdleMonitor,
    IdleSourceKind::X11IdleTime};

std::string IdleSourceName(IdleSourceKind kind);

// The one line when no source was found (exit status 2); each flag says
// whether that kind of session was there to ask.
std::string NoIdleSourceMessage(bool waylandDisplay, bool x11Display, bool sessionBus);

// The line that refuses to watch beside an X11 screen-saver daemon (by name)
// that starts Velmora itself; exit status 2.
std::string SaverDaemonRefusal(const std::string& daemon);

// The child's arguments: the layer-shell front end where the compositor offers
// it (a surface above every window, on every output), else the saver mode.
std::vector<std::string> SaverChildArguments(bool layerShellOffered);

}  // namespace velmora
