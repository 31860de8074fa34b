// Frame benchmark of the Windows program: the same scene, renderer and
// measurement as velmora-bench, drawn through WGL into a frameless window.
// Prints the median milliseconds per frame; the last line is exactly
// frame_ms=<number>.
//
//   velmora-bench.exe [--size WxH] [--molecules N] [--atoms N] [--frames N]
//                     [--warmup N] [--seed N] [--plain]

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "builtin_pictures.h"
#include "engine.h"
#include "gl_renderer.h"
#include "wgl_context.h"

namespace {

struct Options {
  int width = 1920;
  int height = 1080;
  int molecules = 120;
  int atoms = 30;
  int frames = 60;
  int warmup = 10;
  int seed = 1;
  bool plain = false;
};

bool ParseInt(std::string_view s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--plain") {
      o.plain = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    bool ok = false;
    if (arg == "--size") {
      const auto x = value.find('x');
      ok = x != std::string_view::npos && ParseInt(value.substr(0, x), o.width) &&
           ParseInt(value.substr(x + 1), o.height) && o.width > 0 && o.height > 0;
    } else if (arg == "--molecules") {
      ok = ParseInt(value, o.molecules) && o.molecules >= 0 && o.molecules <= 300;
    } else if (arg == "--atoms") {
      ok = ParseInt(value, o.atoms) && o.atoms >= 0 && o.atoms <= 80;
    } else if (arg == "--frames") {
      ok = ParseInt(value, o.frames) && o.frames > 0;
    } else if (arg == "--warmup") {
      ok = ParseInt(value, o.warmup) && o.warmup >= 0;
    } else if (arg == "--seed") {
      ok = ParseInt(value, o.seed);
    }
    if (!ok) return false;
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t k = v.size();
  return k % 2 ? v[k / 2] : 0.5 * (v[k / 2 - 1] + v[k / 2]);
}

void PumpMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fputs("usage: velmora-bench [--size WxH] [--molecules N] [--atoms N] [--frames N] [--warmup N] "
               "[--seed N] [--plain]\n", stderr);
    return 2;
  }
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = L"VelmoraBench";
  ::RegisterClassW(&wc);
  const HWND window = ::CreateWindowExW(0, L"VelmoraBench", L"velmora-bench", WS_POPUP | WS_VISIBLE, 0, 0, o.width,
                                        o.height, nullptr, nullptr, instance, nullptr);
  if (!window) {
    std::fputs("velmora-bench: no window\n", stderr);
    return 1;
  }
  PumpMessages();

  try {
    velmora::WglContext context(window);
    const auto finish = reinterpret_cast<void(APIENTRY*)()>(velmora::WglContext::ProcAddress("glFinish"));

    velmora::Engine engine(velmora::LoadBuiltInPictures());
    engine.random().FixSeed(static_cast<std::uint32_t>(o.seed));
    engine.SetDefaultSettings();
    engine.state().CurrentSettings.Set(velmora::Field::MoleculeCount, o.molecules);
    engine.state().CurrentSettings.Set(velmora::Field::AtomsPerMolecule, o.atoms);
    engine.FreeMolecules();
    engine.ApplyLighting();
    engine.BuildScene();

    velmora::GlRenderer renderer(&velmora::WglContext::ProcAddress);
    renderer.SetPlain(o.plain);
    RECT client{};
    ::GetClientRect(window, &client);
    const int w = client.right, h = client.bottom;
    const velmora::SaverScene& scene = engine.scene();

    std::vector<double> ms, submitMs;
    double drawn = 0;
    for (int i = 0; i < o.warmup + o.frames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine.AnimateStep();
      renderer.Render(scene.graph, *scene.camera, w, h);
      const auto submitted = std::chrono::steady_clock::now();
      context.SwapBuffers();
      finish();
      const auto end = std::chrono::steady_clock::now();
      PumpMessages();
      if (i >= o.warmup) {
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        submitMs.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
        drawn += renderer.LastStats().spheres_drawn;
      }
    }
    const std::size_t n = ms.size();
    std::printf("size=%dx%d molecules=%d atoms=%d path=%s frames=%zu\n", w, h, o.molecules, o.atoms,
                o.plain ? "plain" : "default", n);
    std::printf("spheres_drawn_per_frame=%.1f submit_ms=%.3f min_ms=%.3f max_ms=%.3f\n",
                drawn / static_cast<double>(n), Median(submitMs), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()));
    std::printf("frame_ms=%.3f\n", Median(ms));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-bench: %s\n", e.what());
    return 1;
  }
  ::DestroyWindow(window);
  return 0;
}
