// Frame benchmark: renders the saver's scene built from the default settings
// into a double-buffered window, one AnimateStep between frames as the timers
// do, and prints the median milliseconds per frame. The last line is exactly
// frame_ms=<number>.
//
//   velmora-bench [--size WxH] [--molecules N] [--atoms N] [--frames N]
//                 [--warmup N] [--seed N] [--plain] [--default-heap]

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "builtin_pictures.h"
#include "engine.h"
#include "gl_heap_tuning.h"
#include "gl_renderer.h"

namespace {

struct Options {
  int width = 1920;
  int height = 1080;
  int molecules = 120;
  int atoms = 30;
  int frames = 60;
  int warmup = 10;
  std::uint32_t seed = 1;
  bool plain = false;
  bool defaultHeap = false;  // leave glibc's trimming as it is, to see what the tuning saves
};

bool ParseInt(std::string_view s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--plain" || arg == "--default-heap") {
      (arg == "--plain" ? o.plain : o.defaultHeap) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    if (arg == "--size") {
      const auto x = value.find('x');
      if (x == std::string_view::npos || !ParseInt(value.substr(0, x), o.width) ||
          !ParseInt(value.substr(x + 1), o.height) || o.width < 1 || o.height < 1)
        return false;
    } else if (arg == "--molecules") {
      if (!ParseInt(value, o.molecules) || o.molecules < 0 || o.molecules > 300) return false;
    } else if (arg == "--atoms") {
      if (!ParseInt(value, o.atoms) || o.atoms < 0 || o.atoms > 80) return false;
    } else if (arg == "--frames") {
      if (!ParseInt(value, o.frames) || o.frames < 1) return false;
    } else if (arg == "--warmup") {
      if (!ParseInt(value, o.warmup) || o.warmup < 0) return false;
    } else if (arg == "--seed") {
      int seed = 0;
      if (!ParseInt(value, seed)) return false;
      o.seed = static_cast<std::uint32_t>(seed);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::cerr << "usage: velmora-bench [--size WxH] [--molecules N] [--atoms N] [--frames N] [--warmup N] "
                 "[--seed N] [--plain] [--default-heap]\n";
    return 2;
  }
  // Before Qt and Mesa allocate anything, as the program does.
  if (!o.defaultHeap) velmora::KeepFreedMemoryForRendering();

  QGuiApplication app(argc, argv);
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
  window.setGeometry(0, 0, o.width, o.height);
  window.show();
  // By time: processEvents returns at once when nothing is pending, so a count
  // of passes gives a busy X server no time to map the window.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!window.isExposed() && std::chrono::steady_clock::now() < giveUp) {
    app.processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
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
  engine.random().FixSeed(o.seed);
  engine.SetDefaultSettings();
  engine.state().CurrentSettings.Set(velmora::Field::MoleculeCount, o.molecules);
  engine.state().CurrentSettings.Set(velmora::Field::AtomsPerMolecule, o.atoms);
  engine.FreeMolecules();
  engine.ApplyLighting();
  engine.BuildScene();

  velmora::GlRenderer renderer(
      [&context](const char* name) { return reinterpret_cast<void*>(context.getProcAddress(name)); });
  renderer.SetPlain(o.plain);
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
  for (int i = 0; i < o.warmup + o.frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double processStart = processMs();
    engine.AnimateStep();
    const double cpuStart = threadMs();
    renderer.Render(scene.GLScene1, *scene.GLCamera1, w, h);
    const double cpuSubmit = threadMs() - cpuStart;
    const auto submitted = std::chrono::steady_clock::now();
    context.swapBuffers(&window);
    f->glFinish();
    const auto end = std::chrono::steady_clock::now();
    const double processCpu = processMs() - processStart;
    app.processEvents();
    if (i >= o.warmup) {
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

  std::printf("size=%dx%d molecules=%d atoms=%d path=%s frames=%zu\n", w, h, o.molecules, o.atoms,
              o.plain ? "plain" : "default", n);
  // submit: the animation step and the GL calls, before the swap and the wait.
  // frame_cpu: CPU time of all the process's threads (the rasterisers too) per frame.
  std::printf("spheres_drawn_per_frame=%.1f submit_ms=%.3f submit_cpu_ms=%.3f frame_cpu_ms=%.3f min_ms=%.3f max_ms=%.3f\n",
              drawn / static_cast<double>(n), median(submitMs), median(submitCpuMs), median(frameCpuMs),
              *std::min_element(ms.begin(), ms.end()),
              *std::max_element(ms.begin(), ms.end()));
  const velmora::GlRenderer::Stats& last = renderer.LastStats();
  std::printf("last_frame: drawn=%d outside_view=%d behind_background=%d behind_spheres=%d empty=%d\n",
              last.spheres_drawn, last.spheres_outside_view, last.spheres_behind_background,
              last.spheres_behind_spheres, last.spheres_empty);
  std::printf("frame_ms=%.3f\n", median(ms));
  return 0;
}
