#pragma once
// What the display-free commands' tests share: velmora-headless run without a
// display over a styles folder of the test's own, its PNG files read back, and
// the same start drawn in this process to compare pixels with.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "builtin_pictures.h"
#include "engine.h"
#include "gl_renderer.h"
#include "headless.h"
#include "offscreen_context.h"
#include "run_start.h"
#include "session.h"
#include "styles_store.h"
#include "test_pictures.h"

// Not in an unnamed namespace: the tests of every file share the one fixture.
namespace velmora::test {

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

inline Png ReadPng(const std::filesystem::path& file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Png out;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return out;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return {};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() { std::filesystem::create_directories(config()); }

  // Why no offscreen OpenGL context can be made here, or nothing when one can.
  static const std::optional<std::string>& NoGl() {
    static const std::optional<std::string> reason = []() -> std::optional<std::string> {
      try {
        OffscreenContext probe(1, 1);
        return std::nullopt;
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
    }();
    return reason;
  }

  std::filesystem::path config() const { return dir_ / "config"; }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }

  struct Result {
    int status = -1;
    std::string out;
    std::string err;
  };

  // Runs velmora-headless without a display, its styles folder in the temporary
  // folder; shell is run by the shell before it (limits, for one).
  Result Run(const std::string& args, const std::string& shell = "") const {
    const auto out = dir_ / "stdout.txt";
    const auto err = dir_ / "stderr.txt";
    const std::string command = shell + "env -u DISPLAY -u WAYLAND_DISPLAY VELMORA_CONFIG_DIR=" + Quoted(config().string()) +
                                " " + Quoted(VELMORA_HEADLESS) + " " + args + " >" + Quoted(out.string()) + " 2>" +
                                Quoted(err.string());
    const int raw = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
  }

  // Puts one record into the styles file as the current settings.
  void WriteStyles(const StyleRecord& record) const {
    const auto& b = record.bytes();
    test::WriteBytes(config() / "QuvaneStyles.dat", std::vector<std::uint8_t>(b.begin(), b.end()));
  }

  static StyleRecord Defaults() {
    Engine engine(test::SolidPictures());
    engine.SetDefaultSettings();
    return engine.state().CurrentSettings;
  }

  test::TempDir dir_;
};

// The engine started as the command starts it, with the styles folder empty.
struct ReferenceRun {
  ReferenceRun(std::uint32_t seed, int steps, const Overrides& overrides = {}) : engine(LoadBuiltInPictures()) {
    engine.random().FixSeed(seed);
    if (StartEngineForRun(session, engine.state(), overrides)) ADD_FAILURE() << "the style was not found";
    for (int i = 0; i < steps; ++i) engine.AnimateStep();
  }
  Engine engine;
  StylesStore store{engine};
  Session session{engine, store};
};

// The pixels that the engine started in this process draws, RGBA top row first.
inline std::vector<std::uint8_t> ReferencePixels(const std::filesystem::path& emptyFolder, std::uint32_t seed,
                                                 int steps, int width, int height, const Overrides& overrides = {}) {
  ::setenv("VELMORA_CONFIG_DIR", emptyFolder.c_str(), 1);
  ReferenceRun reference(seed, steps, overrides);
  ::unsetenv("VELMORA_CONFIG_DIR");
  OffscreenContext context(width, height);
  GlRenderer renderer(context.Loader());
  renderer.Render(reference.engine.scene().graph, *reference.engine.scene().camera, width, height);
  return context.ReadPixels();
}

inline int DifferingPixels(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got) {
  if (want.size() != got.size()) return -1;
  int differing = 0;
  for (std::size_t i = 0; i < want.size(); i += 4) differing += std::memcmp(&want[i], &got[i], 3) != 0;
  return differing;
}

}  // namespace velmora::test
