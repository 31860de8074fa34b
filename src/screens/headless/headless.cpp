#include "headless.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "builtin_pictures.h"
#include "engine.h"
#include "gl_heap_tuning.h"
#include "gl_renderer.h"
#include "null_options_dialog.h"
#include "offscreen_context.h"
#include "png_file.h"
#include "scene_dump.h"
#include "styles_store.h"

namespace velmora {

namespace {

constexpr std::string_view kSnapshot = "--snapshot";
constexpr std::string_view kDumpScene = "--dump-scene";
constexpr int kLargestSide = 16384;  // pixels

struct Options {
  std::string snapshot;
  std::string dump;
  int width = 1024;
  int height = 768;
  long long steps = 0;
  std::optional<std::uint32_t> seed;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  bool any = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool inlineValue = false;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const bool known = arg == kSnapshot || arg == kDumpScene || arg == "--size" || arg == "--steps" || arg == "--seed";
    if (!known) throw UsageError("unknown option: " + std::string(argv[i]));
    if (!inlineValue) {
      if (i + 1 >= argc) throw UsageError(std::string(arg) + " needs a value");
      value = argv[++i];
    }
    if (arg == kSnapshot || arg == kDumpScene) {
      if (value.empty()) throw UsageError(std::string(arg) + " needs a file name");
      (arg == kSnapshot ? o.snapshot : o.dump) = std::string(value);
      any = true;
    } else if (arg == "--size") {
      const auto x = value.find_first_of("xX");
      if (x == std::string_view::npos || !ParseNumber(value.substr(0, x), o.width) ||
          !ParseNumber(value.substr(x + 1), o.height) || o.width < 1 || o.height < 1 || o.width > kLargestSide ||
          o.height > kLargestSide)
        throw UsageError("--size wants WIDTHxHEIGHT, each 1 to " + std::to_string(kLargestSide) + ", not " +
                         std::string(value));
    } else if (arg == "--steps") {
      if (!ParseNumber(value, o.steps) || o.steps < 0 || o.steps > 100'000'000)
        throw UsageError("--steps wants a whole number from 0 to 100000000, not " + std::string(value));
    } else {
      std::uint32_t seed = 0;
      if (!ParseNumber(value, seed)) throw UsageError("--seed wants a whole number from 0 to 4294967295, not " + std::string(value));
      o.seed = seed;
    }
  }
  if (!any) throw UsageError("nothing to do: give --snapshot FILE.png and/or --dump-scene FILE.json");
  return o;
}

// The options dialog that is not shown. It tracks its animation timer, which
// the engine start leaves running once the settings have reached the dialog,
// so that the steps animate exactly when the saver would.
class HiddenDialog : public NullOptionsDialog {
 public:
  void SettingsToDialog() override { timer_running_ = true; }
  void SetTimerEnabled(bool enabled) override { timer_running_ = enabled; }
  bool TimerRunning() const { return timer_running_; }

 private:
  bool timer_running_ = false;
};

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

bool IsHeadlessCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    for (const std::string_view name : {kSnapshot, kDumpScene})
      if (arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')) return true;
  }
  return false;
}

int RunHeadless(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "velmora: " << e.what() << "\n"
              << "usage: velmora --snapshot FILE.png [--dump-scene FILE.json] [--size WxH] [--steps N] [--seed N]\n";
    return 2;
  }
  KeepFreedMemoryForRendering();

  int status = 0;
  auto report = [&status](const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    status = 1;
  };

  BuiltInPictures pictures;
  try {
    pictures = LoadBuiltInPictures();
  } catch (const std::exception& e) {
    report(e);
    return status;
  }
  Engine engine(pictures);
  if (options.seed) engine.random().FixSeed(*options.seed);

  // The styles file is only read: nothing here writes it.
  HiddenDialog dialog;
  StylesStore styles(engine, dialog);
  try {
    styles.InitEngine();
  } catch (const std::exception& e) {
    report(e);
  }
  if (dialog.TimerRunning())
    for (long long i = 0; i < options.steps; ++i) engine.AnimateStep();

  if (!options.snapshot.empty()) {
    try {
      OffscreenContext context(options.width, options.height);
      GlRenderer renderer(context.Loader());
      const SaverScene& scene = engine.scene();
      renderer.Render(scene.GLScene1, *scene.GLCamera1, options.width, options.height);
      WritePngFile(options.snapshot, options.width, options.height, context.ReadPixels());
    } catch (const std::exception& e) {
      report(e);
    }
  }
  if (!options.dump.empty()) {
    try {
      WriteTextFile(options.dump, SceneDumpJson(engine));
    } catch (const std::exception& e) {
      report(e);
    }
  }
  return status;
}

}  // namespace velmora
