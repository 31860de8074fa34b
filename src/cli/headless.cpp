#include "headless.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine.h"
#include "gl_heap_tuning.h"
#include "gl_renderer.h"
#include "offscreen_context.h"
#include "run_start.h"
#include "scene_run.h"
#include "session.h"
#include "settings_folder.h"
#include "snapshot_file.h"
#include "scene_dump.h"

namespace velmora {

namespace {

constexpr PixelSize kDefaultSize{1024, 768};

// "-" is standard output. A file is written whole or not at all: a failed
// write (a full disk) leaves no partial file, and an older file as it was. A
// device or a pipe is written as it stands.
void WriteText(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::cout << text << std::flush;
    if (!std::cout) throw std::runtime_error("cannot write the scene to standard output");
    return;
  }
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    return;
  }
  try {
    ReplaceFileWhole(path, [&text](FileOutput& file) {
      file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    });
  } catch (const std::system_error& e) {
    throw std::runtime_error("cannot write " + path + ": " + e.code().message());
  }
}

}  // namespace

int RunHeadless(const CommandLine& line) {
  if (!line.drawing.snapshot.empty() && !SnapshotFormatOf(line.drawing.snapshot)) {
    std::cerr << "velmora: --snapshot: \"" << line.drawing.snapshot
              << "\" has an unknown extension; allowed: .png, .jpg, .jpeg\n";
    return kUsageExitStatus;
  }
  const PixelSize size = line.drawing.size.value_or(kDefaultSize);
  KeepFreedMemoryForRendering();

  int status = 0;
  auto report = [&status](const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    status = 1;
  };

  std::optional<SceneRun> run;
  try {
    run.emplace(nullptr);
  } catch (const std::exception& e) {
    report(e);
    return status;
  }
  Engine& engine = run->engine;
  Session& session = run->session;
  if (line.drawing.seed) engine.random().FixSeed(*line.drawing.seed);

  // The styles file is only read: nothing here writes it. The steps animate
  // exactly when the saver's timers would run.
  try {
    if (const auto refused = StartEngineForRun(session, engine.state(), line.overrides)) {
      std::cerr << refused->message << "\n";
      return refused->exitStatus;
    }
  } catch (const std::exception& e) {
    report(e);
  }
  if (session.OptionsTimerRunning())
    for (std::int64_t i = 0; i < line.drawing.steps; ++i) engine.AnimateStep();

  if (!line.drawing.snapshot.empty()) {
    try {
      OffscreenContext context(size.width, size.height);
      GlRenderer renderer(context.Loader());
      const SaverScene& scene = engine.scene();
      renderer.Render(scene.graph, *scene.camera, size.width, size.height);
      WriteSnapshotFile(line.drawing.snapshot, *SnapshotFormatOf(line.drawing.snapshot), size.width, size.height,
                        context.ReadPixels());
    } catch (const std::exception& e) {
      report(e);
    }
  }
  if (!line.drawing.dump.empty()) {
    try {
      WriteText(line.drawing.dump, SceneDumpJson(engine));
    } catch (const std::exception& e) {
      report(e);
    }
  }
  return status;
}

}  // namespace velmora
