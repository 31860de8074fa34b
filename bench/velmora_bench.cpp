// Frame benchmark: renders the saver's scene built from the default settings
// (with the command line's settings overrides) into a double-buffered window, one AnimateStep between frames as the timers
// do, and prints the median milliseconds per frame. The last line is exactly
// frame_ms=<number>.
//
//   velmora-bench [--size WxH] [--frames N] [--warmup N] [--seed N]
//                 [--background-only] [--plain] [--default-heap] [settings]
// takes every settings override of the program (velmora-bench --help).

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QDeadlineTimer>
#include <QSurfaceFormat>
#include <QWindow>
#include <algorithm>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "builtin_pictures.h"
#include "command_line.h"
#include "engine.h"
#include "gl_heap_tuning.h"
#include "gl_renderer.h"
#include "session.h"
#include "run_start.h"
#include "styles_store.h"

namespace {

constexpr velmora::PixelSize kDefaultSize{1920, 1080};
constexpr std::uint32_t kDefaultSeed = 1;
// Under load the X server may take a while to map the window.
constexpr int kExposeWaitMs = 10'000;

}  // namespace

int main(int argc, char** argv) {
  const velmora::CommandLine o =
      velmora::ParseCommandLine(velmora::Program::Bench, std::vector<std::string>(argv + 1, argv + argc));
  if (o.mode == velmora::RunMode::Help) {
    std::cout << o.message;
    return o.exitStatus;
  }
  if (o.mode == velmora::RunMode::Error) {
    std::cerr << o.message << "\n";
    return o.exitStatus;
  }
  const velmora::PixelSize size = o.bench.size.value_or(kDefaultSize);
  // Before Qt and Mesa allocate anything, as the program does.
  if (!o.bench.defaultHeap) velmora::KeepFreedMemoryForRendering();

  // The toolkit gets the program's name alone, as in the program.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QGuiApplication app(toolkitArgc, toolkitArgv);
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setSwapInterval(0);  // no wait for the vertical retrace
  format.setDepthBufferSize(24);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);

  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.setFormat(format);
  window.setFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(0, 0, size.width, size.height);
  window.show();
  const QDeadlineTimer exposeDeadline(kExposeWaitMs);
  while (!window.isExposed() && !exposeDeadline.hasExpired())
    app.processEvents(QEventLoop::AllEvents, 50);
  if (!window.isExposed()) {
    std::cerr << "velmora-bench: the window was never shown (is there an X display?)\n";
    return 1;
  }

  QOpenGLContext context;
  context.setFormat(format);
  if (!context.create() || !context.makeCurrent(&window)) {
    std::cerr << "velmora-bench: no OpenGL context\n";
    return 1;
  }
  QOpenGLFunctions* f = context.functions();

  velmora::Engine engine(velmora::LoadBuiltInPictures());
  engine.random().FixSeed(o.bench.seed.value_or(kDefaultSeed));
  velmora::Overrides overrides = o.overrides;
  if (o.bench.backgroundOnly) overrides.fields.push_back({velmora::Field::MoleculeCount, 0});
  // The styles file is only read, and only for --style: the defaults make the
  // same scene on every machine.
  velmora::StylesStore styles(engine);
  velmora::Session session(engine, styles);
  try {
    if (const auto refused = velmora::StartEngineForRun(session, engine.state(), overrides, [&] {
          if (!overrides.style) engine.SetDefaultSettings();
        })) {
      std::cerr << refused->message << "\n";
      return refused->exitStatus;
    }
  } catch (const std::exception& error) {
    std::cerr << "velmora-bench: " << error.what() << "\n";
    return 1;
  }
  const velmora::StyleRecord& settings = engine.state().CurrentSettings;

  velmora::GlRenderer renderer(
      [&context](const char* name) { return reinterpret_cast<void*>(context.getProcAddress(name)); });
  renderer.SetPlain(o.bench.plain);
  const velmora::SaverScene& scene = engine.scene();
  const int w = static_cast<int>(window.width() * window.devicePixelRatio());
  const int h = static_cast<int>(window.height() * window.devicePixelRatio());

  // The main thread's own CPU time for the GL calls: the driver's vertex work
  // runs there, and unlike wall time it does not grow on a busy machine.
  auto threadMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  auto processMs = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  std::vector<double> ms, submitMs, submitCpuMs, frameCpuMs;
  double drawn = 0;
  for (std::int64_t i = 0; i < o.bench.warmup + o.bench.frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double processStart = processMs();
    engine.AnimateStep();
    const double cpuStart = threadMs();
    renderer.Render(scene.graph, *scene.camera, w, h);
    const double cpuSubmit = threadMs() - cpuStart;
    const auto submitted = std::chrono::steady_clock::now();
    context.swapBuffers(&window);
    f->glFinish();
    const auto end = std::chrono::steady_clock::now();
    const double processCpu = processMs() - processStart;
    app.processEvents();
    if (i >= o.bench.warmup) {
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      submitMs.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
      submitCpuMs.push_back(cpuSubmit);
      frameCpuMs.push_back(processCpu);
      drawn += renderer.LastStats().spheres_drawn;
    }
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t k = v.size();
    return k % 2 ? v[k / 2] : 0.5 * (v[k / 2 - 1] + v[k / 2]);
  };
  const std::size_t n = ms.size();

  std::printf("size=%dx%d molecules=%d atoms=%d path=%s frames=%zu\n", w, h, settings.Int(velmora::Field::MoleculeCount),
              settings.Int(velmora::Field::AtomsPerMolecule), o.bench.plain ? "plain" : "default", n);
  // submit: the animation step and the GL calls, before the swap and the wait.
  // frame_cpu: CPU time of all the process's threads (the rasterisers too) per frame.
  std::printf("spheres_drawn_per_frame=%.1f submit_ms=%.3f submit_cpu_ms=%.3f frame_cpu_ms=%.3f min_ms=%.3f max_ms=%.3f\n",
              drawn / static_cast<double>(n), median(submitMs), median(submitCpuMs), median(frameCpuMs),
              *std::min_element(ms.begin(), ms.end()),
              *std::max_element(ms.begin(), ms.end()));
  const velmora::GlRenderer::Stats& last = renderer.LastStats();
  std::printf("last_frame: drawn=%d outside_view=%d behind_background=%d behind_spheres=%d empty=%d "
              "triangles_drawn=%d triangles_left_out=%d\n",
              last.spheres_drawn, last.spheres_outside_view, last.spheres_behind_background,
              last.spheres_behind_spheres, last.spheres_empty, last.triangles_drawn, last.triangles_left_out);
  std::printf("frame_ms=%.3f\n", median(ms));
  return 0;
}
