#pragma once
// The session's idle sources as the app's start of the watcher opens them:
// the compositor's protocols, GNOME's idle monitor and the X server's counter,
// each heard in the Qt event loop, which must exist before one is opened.

#include <chrono>
#include <functional>
#include <memory>

#include "idle_watch_start.h"

class QSocketNotifier;

namespace velmora {

class MutterIdleMonitor;
class WaylandIdleTime;
class X11IdleTime;

class SessionIdleSources : public IdleSources {
 public:
  // onCompositorGone: the compositor's connection closed while watched.
  SessionIdleSources(const WatchSessionKinds& session, std::chrono::milliseconds idle, std::function<void()> onIdle,
                     std::function<void()> onActive, std::function<void()> onCompositorGone);
  ~SessionIdleSources() override;
  SessionIdleSources(const SessionIdleSources&) = delete;
  SessionIdleSources& operator=(const SessionIdleSources&) = delete;

  bool Open(IdleSourceKind kind) override;
  bool LayerShellOffered() override;

 private:
  WaylandIdleTime* Compositor();
  bool WatchCompositor(IdleSourceKind kind);

  bool wayland_;
  bool connected_ = false;
  std::chrono::milliseconds idle_;
  std::function<void()> onIdle_;
  std::function<void()> onActive_;
  std::function<void()> onCompositorGone_;
  std::unique_ptr<WaylandIdleTime> compositor_;
  std::unique_ptr<QSocketNotifier> compositorEvents_;
  std::unique_ptr<MutterIdleMonitor> mutter_;
  std::unique_ptr<X11IdleTime> x11_;
};

}  // namespace velmora
