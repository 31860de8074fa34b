#include "layer_run.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>

#include "egl_context.h"
#include "end_requests.h"
#include "engine.h"
#include "gl_heap_tuning.h"
#include "gl_renderer.h"
#include "layer_surface.h"
#include "picture.h"
#include "run_start.h"
#include "saver_policy.h"
#include "scene_run.h"
#include "session.h"
#include "wayland_client.h"

namespace velmora {

namespace {

// One of the session's two animation timers: both tick on the one descriptor
// below, each running one giving a step a tick.
class SteppingTimer : public TimerView {
 public:
  void SetRunning(bool running) override { running_ = running; }
  bool Running() const { return running_; }

 private:
  bool running_ = false;
};

// A descriptor that becomes readable every kAnimationIntervalMs.
class AnimationTicks {
 public:
  AnimationTicks() : descriptor_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    constexpr long kNs = kAnimationIntervalMs * 1'000'000L;
    const itimerspec every{{0, kNs}, {0, kNs}};
    timerfd_settime(descriptor_, 0, &every, nullptr);
  }
  ~AnimationTicks() { close(descriptor_); }
  AnimationTicks(const AnimationTicks&) = delete;
  AnimationTicks& operator=(const AnimationTicks&) = delete;

  int Descriptor() const { return descriptor_; }
  // Ticks since the last call; a late loop catches up on every one.
  std::uint64_t Take() const {
    std::uint64_t ticks = 0;
    if (read(descriptor_, &ticks, sizeof ticks) != sizeof ticks) return 0;
    return ticks;
  }

 private:
  int descriptor_;
};

// The overlay ends as the saver does; no password is asked on Wayland, where
// the compositor's own locker guards the session.
class LayerRun : private SaverView {
 public:
  LayerRun(const CommandLine& line, Engine& engine, Session& session)
      : line_(line),
        engine_(engine),
        session_(session),
        policy_(*this),
        client_({.outputAdded = [this](std::uint32_t name, wl_output* output, int scale) {
                   AddSurface(name, output, scale);
                 },
                 .outputScaled = [this](std::uint32_t name, int scale) {
                   if (const auto surface = surfaces_.find(name); surface != surfaces_.end())
                     surface->second->SetScale(scale);
                 },
                 .outputRemoved = [this](std::uint32_t name) { surfaces_.erase(name); },
                 .input = Ends() ? std::function<void(const SeatInput&)>([this](const SeatInput& input) { Report(input); })
                                 : nullptr}),
        egl_(client_.Display()) {
    session.SetOptionsTimer(&options_timer_);
    session.SetSaverTimer(&saver_timer_);
    if (Ends()) policy_.EnterSaverMode();
    engine_.SetPictureSizeLimit([this] {
      const int side = egl_.LargestTextureSide();
      return side > 0 ? side : kDefaultPictureSideLimit;
    });
  }

  ~LayerRun() {
    surfaces_.clear();
    if (renderer_ && egl_.MakeCurrent(EGL_NO_SURFACE)) renderer_.reset();
  }

  // After the engine start: the surfaces, then the loop until the end.
  int Run(int endRequests) {
    if (!egl_.MakeCurrent(EGL_NO_SURFACE)) {
      std::cerr << "velmora: no OpenGL context to draw with on Wayland\n";
      return 1;
    }
    try {
      renderer_ = std::make_unique<GlRenderer>(&EglContext::ProcAddress);
    } catch (const std::exception& error) {
      // A driver without the entry points we draw with: the surfaces stay black.
      std::cerr << "velmora cannot draw here: " << error.what() << "\n";
    }
    client_.ReportOutputs();
    AnimationTicks ticks;
    wl_display* display = client_.Display();
    while (!ended_) {
      while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
      wl_display_flush(display);
      pollfd watched[] = {{wl_display_get_fd(display), POLLIN, 0},
                          {ticks.Descriptor(), POLLIN, 0},
                          {endRequests, POLLIN, 0}};
      if (poll(watched, endRequests >= 0 ? 3 : 2, -1) < 0 && errno != EINTR) {
        wl_display_cancel_read(display);
        break;
      }
      if (watched[0].revents & POLLIN) {
        if (wl_display_read_events(display) < 0) break;
      } else {
        wl_display_cancel_read(display);
      }
      if (wl_display_dispatch_pending(display) < 0) break;
      if (watched[1].revents & POLLIN) Animate(ticks.Take());
      if (endRequests >= 0 && (watched[2].revents & POLLIN)) ended_ = true;
    }
    if (!ended_) {
      std::cerr << "velmora: the Wayland compositor closed the connection\n";
      return 1;
    }
    return 0;
  }

 private:
  bool Ends() const { return line_.host.layer != SurfaceLayer::Background; }

  void Report(const SeatInput& input) {
    switch (input.kind) {
      case SeatInput::Kind::Key:
        // Only whether it types counts; the text itself is never kept.
        (void)policy_.KeyPressed(input.typesCharacter ? "a" : "");
        break;
      case SeatInput::Kind::PointerEnter:
      case SeatInput::Kind::PointerMotion:
        policy_.PointerMoved({input.x, input.y});
        break;
      case SeatInput::Kind::PointerButton:
        break;
    }
  }

  void StartCursorPoll(int) override {}
  void StopCursorPoll() override {}
  std::optional<CursorPoint> CursorPosition() override { return std::nullopt; }
  void SetCursorHidden(bool) override {}
  bool AskPassword() override { return true; }
  void CloseSaver() override { ended_ = true; }

  void AddSurface(std::uint32_t name, wl_output* output, int scale) {
    surfaces_[name] = std::make_unique<LayerSurface>(
        client_.Compositor(), client_.LayerShell(), output, scale, line_.host.layer, egl_, [this](int width, int height) {
          if (!renderer_) return;
          const SaverScene& scene = engine_.scene();
          renderer_->Render(scene.graph, *scene.camera, width, height);
        });
  }

  // Each tick steps once per running timer, as the saver's and the hidden
  // dialog's timers do in saver runs.
  void Animate(std::uint64_t ticks) {
    const int timers = (options_timer_.Running() ? 1 : 0) + (saver_timer_.Running() ? 1 : 0);
    if (ticks == 0 || timers == 0) return;
    for (std::uint64_t i = 0; i < ticks * static_cast<std::uint64_t>(timers); ++i) session_.AnimationTick();
    std::erase_if(surfaces_, [](const auto& entry) { return entry.second->Closed(); });
    for (const auto& [name, surface] : surfaces_) surface->MarkStale();
  }

  const CommandLine& line_;
  Engine& engine_;
  Session& session_;
  SteppingTimer options_timer_;
  SteppingTimer saver_timer_;
  SaverPolicy policy_;
  WaylandClient client_;
  EglContext egl_;
  std::unique_ptr<GlRenderer> renderer_;
  std::map<std::uint32_t, std::unique_ptr<LayerSurface>> surfaces_;  // by output global
  bool ended_ = false;
};

}  // namespace

int RunLayer(const CommandLine& line) {
  // First, so that no request is lost; during the start a request ends the
  // process at once, from then on it ends the loop.
  const int endRequests = EndRequestDescriptor();
  EndAtOnceOnRequest(true);
  KeepFreedMemoryForRendering();
  try {
    // The styles file is only read: nothing here writes it. The pictures'
    // size limit is the layer run's context's.
    SceneRun scene(nullptr);
    LayerRun run(line, scene.engine, scene.session);
    if (const std::optional<int> refused =
            StartHostRun(scene.session, scene.engine.state(), line.overrides, std::cerr))
      return *refused;
    scene.session.AnimateSaverIfStarted();
    EndAtOnceOnRequest(false);
    return run.Run(endRequests);
  } catch (const std::exception& error) {
    std::cerr << "velmora: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace velmora
