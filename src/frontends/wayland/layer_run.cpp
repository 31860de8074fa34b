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
#include "host_run_start.h"
#include "layer_input.h"
#include "layer_surface.h"
#include "one_clock_timers.h"
#include "picture.h"
#include "saver_policy.h"
#include "scene_run.h"
#include "session.h"
#include "wayland_client.h"

namespace velmora {

namespace {

// The clock of the session's two animation timers: a descriptor that becomes readable every kAnimationIntervalMs.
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

// The surfaces show the scene and report input as InputOfLayer says; no box
// can be answered here, so errors go to the log.
class LayerRun : private SaverView, private ErrorView {
 public:
  LayerRun(const CommandLine& line, Engine& engine, Session& session)
      : line_(line),
        input_(InputOfLayer(line.host.layer)),
        engine_(engine),
        timers_(session),
        policy_(*this, input_.password),
        client_({.outputAdded = [this](std::uint32_t name, wl_output* output, int scale) {
                   AddSurface(name, output, scale);
                 },
                 .outputScaled = [this](std::uint32_t name, int scale) {
                   if (const auto surface = surfaces_.find(name); surface != surfaces_.end())
                     surface->second->SetScale(scale);
                 },
                 .outputRemoved = [this](std::uint32_t name) { surfaces_.erase(name); },
                 .input = input_.endsOnInput
                              ? std::function<void(const SeatInput&)>([this](const SeatInput& input) { Report(input); })
                              : nullptr}),
        egl_(client_.Display()) {
    if (input_.endsOnInput) policy_.EnterSaverMode();
    engine_.SetPictureSizeLimit([this] {
      const int side = egl_.LargestTextureSide();
      return side > 0 ? side : kDefaultPictureSideLimit;
    });
  }

  TimerView& SaverTimer() { return timers_.SaverTimer(); }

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
  bool AskPassword() override { return true; }  // never asked: InputOfLayer's rule
  void CloseSaver() override { ended_ = true; }

  void ShowError(const std::string& text, BoxWait) override { std::cerr << "velmora: " << text << "\n"; }

  void AddSurface(std::uint32_t name, wl_output* output, int scale) {
    surfaces_[name] = std::make_unique<LayerSurface>(
        client_.Compositor(), client_.LayerShell(), output, scale, line_.host.layer, input_.takesKeyboard, egl_,
        [this](int width, int height) {
          if (!renderer_) return;
          const SaverScene& scene = engine_.scene();
          renderer_->Render(scene.graph, *scene.camera, width, height);
        });
  }

  void Animate(std::uint64_t ticks) {
    if (timers_.Tick(ticks, *this) == 0) return;
    std::erase_if(surfaces_, [](const auto& entry) { return entry.second->Closed(); });
    for (const auto& [name, surface] : surfaces_) surface->MarkStale();
  }

  const CommandLine& line_;
  const LayerInput input_;
  Engine& engine_;
  OneClockTimers timers_;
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
    LayerRun layer(line, scene.engine, scene.session);
    HostRun run(scene.session, scene.engine.state(), line.overrides);
    if (const std::optional<int> refused = run.Start(std::cerr)) return *refused;
    run.Animate(layer.SaverTimer());
    return layer.Run(endRequests);
  } catch (const std::exception& error) {
    std::cerr << "velmora: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace velmora
