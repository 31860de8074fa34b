#include "idle_time_wayland.h"

#include <wayland-client.h>

#include <cstring>

#include "ext-idle-notify-client.h"
#include "kde-idle-client.h"

namespace velmora {

struct WaylandIdleTime::State {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* extNotifier = nullptr;
  org_kde_kwin_idle* kdeIdle = nullptr;
  bool layerShell = false;
  ext_idle_notification_v1* extNotification = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
  std::function<void()> onIdle;
  std::function<void()> onActive;

  ~State() {
    if (extNotification) ext_idle_notification_v1_destroy(extNotification);
    if (kdeTimeout) org_kde_kwin_idle_timeout_release(kdeTimeout);
    if (extNotifier) ext_idle_notifier_v1_destroy(extNotifier);
    if (kdeIdle) org_kde_kwin_idle_destroy(kdeIdle);
    if (seat) wl_seat_destroy(seat);
    if (registry) wl_registry_destroy(registry);
    if (display) wl_display_disconnect(display);
  }
};

namespace {

using State = WaylandIdleTime::State;

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* state = static_cast<State*>(data);
  // The first seat: the idle time is the session's, and every seat's input counts for it.
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !state->seat) {
    state->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
    state->extNotifier =
        static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
    state->kdeIdle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  } else if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0) {
    state->layerShell = true;
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistry{Global, GlobalRemove};

void ExtIdled(void* data, ext_idle_notification_v1*) { static_cast<State*>(data)->onIdle(); }
void ExtResumed(void* data, ext_idle_notification_v1*) { static_cast<State*>(data)->onActive(); }
constexpr ext_idle_notification_v1_listener kExtNotification{ExtIdled, ExtResumed};

void KdeIdled(void* data, org_kde_kwin_idle_timeout*) { static_cast<State*>(data)->onIdle(); }
void KdeResumed(void* data, org_kde_kwin_idle_timeout*) { static_cast<State*>(data)->onActive(); }
constexpr org_kde_kwin_idle_timeout_listener kKdeTimeout{KdeIdled, KdeResumed};

}  // namespace

std::unique_ptr<WaylandIdleTime> WaylandIdleTime::Connect() {
  auto state = std::make_unique<State>();
  state->display = wl_display_connect(nullptr);
  if (!state->display) return nullptr;
  state->registry = wl_display_get_registry(state->display);
  wl_registry_add_listener(state->registry, &kRegistry, state.get());
  if (wl_display_roundtrip(state->display) < 0) return nullptr;
  return std::unique_ptr<WaylandIdleTime>(new WaylandIdleTime(std::move(state)));
}

WaylandIdleTime::WaylandIdleTime(std::unique_ptr<State> state) : state_(std::move(state)) {}

WaylandIdleTime::~WaylandIdleTime() = default;

bool WaylandIdleTime::Offers(IdleSourceKind kind) const {
  if (!state_->seat) return false;
  if (kind == IdleSourceKind::ExtIdleNotifier) return state_->extNotifier != nullptr;
  if (kind == IdleSourceKind::KdeIdle) return state_->kdeIdle != nullptr;
  return false;
}

bool WaylandIdleTime::OffersLayerShell() const { return state_->layerShell; }

bool WaylandIdleTime::Watch(IdleSourceKind kind, std::chrono::milliseconds idle, std::function<void()> onIdle,
                            std::function<void()> onActive) {
  if (!Offers(kind)) return false;
  state_->onIdle = std::move(onIdle);
  state_->onActive = std::move(onActive);
  const auto timeout = static_cast<std::uint32_t>(idle.count());
  if (kind == IdleSourceKind::ExtIdleNotifier) {
    // Version 1's notification honours idle inhibitors.
    state_->extNotification = ext_idle_notifier_v1_get_idle_notification(state_->extNotifier, timeout, state_->seat);
    ext_idle_notification_v1_add_listener(state_->extNotification, &kExtNotification, state_.get());
  } else {
    state_->kdeTimeout = org_kde_kwin_idle_get_idle_timeout(state_->kdeIdle, state_->seat, timeout);
    org_kde_kwin_idle_timeout_add_listener(state_->kdeTimeout, &kKdeTimeout, state_.get());
  }
  wl_display_flush(state_->display);
  return true;
}

int WaylandIdleTime::Descriptor() const { return wl_display_get_fd(state_->display); }

bool WaylandIdleTime::Dispatch() {
  wl_display* display = state_->display;
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) return false;
  }
  if (wl_display_read_events(display) < 0) return false;
  if (wl_display_dispatch_pending(display) < 0) return false;
  wl_display_flush(display);
  return wl_display_get_error(display) == 0;
}

}  // namespace velmora
