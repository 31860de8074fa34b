#include "session_idle_sources.h"

#include <QSocketNotifier>
#include <utility>

#include "gnome_idle.h"
#include "idle_time_wayland.h"
#include "idle_time_x11.h"

namespace velmora {

SessionIdleSources::SessionIdleSources(const WatchSessionKinds& session, std::chrono::milliseconds idle,
                                       std::function<void()> onIdle, std::function<void()> onActive,
                                       std::function<void()> onCompositorGone)
    : wayland_(session.wayland), idle_(idle), onIdle_(std::move(onIdle)), onActive_(std::move(onActive)),
      onCompositorGone_(std::move(onCompositorGone)) {}

SessionIdleSources::~SessionIdleSources() = default;

bool SessionIdleSources::Open(IdleSourceKind kind) {
  switch (kind) {
    case IdleSourceKind::ExtIdleNotifier:
    case IdleSourceKind::KdeIdle:
      return WatchCompositor(kind);
    case IdleSourceKind::MutterIdleMonitor:
      mutter_ = MutterIdleMonitor::Open(idle_, onIdle_, onActive_);
      return mutter_ != nullptr;
    case IdleSourceKind::X11IdleTime:
      x11_ = X11IdleTime::Open(idle_, onIdle_, onActive_);
      return x11_ != nullptr;
  }
  return false;
}

WaylandIdleTime* SessionIdleSources::Compositor() {
  // Connected once, when first asked: its layer shell counts whichever source is watched.
  if (wayland_ && !connected_) {
    connected_ = true;
    compositor_ = WaylandIdleTime::Connect();
  }
  return compositor_.get();
}

bool SessionIdleSources::WatchCompositor(IdleSourceKind kind) {
  if (!Compositor() || !compositor_->Watch(kind, idle_, onIdle_, onActive_)) return false;
  compositorEvents_ = std::make_unique<QSocketNotifier>(compositor_->Descriptor(), QSocketNotifier::Read);
  QObject::connect(compositorEvents_.get(), &QSocketNotifier::activated, [this] {
    if (compositor_->Dispatch()) return;
    compositorEvents_->setEnabled(false);
    onCompositorGone_();
  });
  return true;
}

bool SessionIdleSources::LayerShellOffered() {
  WaylandIdleTime* compositor = Compositor();
  return compositor && compositor->OffersLayerShell();
}

}  // namespace velmora
