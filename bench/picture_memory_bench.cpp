// Picture memory benchmark: a large picture of each format from its file to a
// mip-mapped GL texture, as a custom background goes: LoadPictureFile with the
// driver's largest texture as the limit, then one frame of a background sphere
// textured with it, drawn offscreen (EGL; Mesa's software renderer keeps the
// texture and its levels in this process's memory). Each picture is measured in
// a child process of its own after a warm-up frame: the resident memory then is
// the baseline, and the peak above it covers decoding and upload together. The
// peak is given in MiB and as a multiple of the texture (its base level,
// width x height x 4 bytes of the power-of-two texture) and of the decoded
// picture; the peak of decoding alone is given as a multiple of the picture.
// Last, a damaged run-length bitmap declaring 16000 x 16000 pixels in
// 80 KB: its peak and the time until it is refused.
//
//   velmora-picture-memory-bench [--size WxH] [--only NAME,...] [--keep DIR]
//
// NAME is one of jpeg, png, webp, webp-lossless, bmp, rle-damaged; --keep
// keeps the files made in DIR and takes them from there the next time.

#include <sys/wait.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gl_heap_tuning.h"
#include "gl_renderer.h"
#include "gl_texture_image.h"
#include "large_pictures.h"
#include "offscreen_context.h"
#include "picture.h"
#include "picture_source.h"
#include "scene_objects.h"

namespace {

using velmora::bench::PictureFormat;
namespace fs = std::filesystem;

constexpr int kDamagedSide = 16000;
constexpr int kDamagedFileBytes = 80 * 1024;
constexpr double kMiB = 1024.0 * 1024.0;

struct Entry {
  const char* name;
  PictureFormat format;
  bool damaged;
};

constexpr Entry kEntries[] = {
    {"jpeg", PictureFormat::Jpeg, false},          {"png", PictureFormat::Png, false},
    {"webp", PictureFormat::Webp, false},          {"webp-lossless", PictureFormat::WebpLossless, false},
    {"bmp", PictureFormat::Bmp, false},            {"rle-damaged", PictureFormat::Bmp, true},
};

// Resident memory figures of this process in bytes: "VmRSS" or "VmHWM" (the peak).
double StatusBytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::atof(line.c_str() + key.size() + 1) * 1024.0;
  return 0;
}

// Starts a new peak at the current resident size (Linux 4.0 and later).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::shared_ptr<const velmora::Picture> SmallPicture() {
  auto p = std::make_shared<velmora::Picture>();
  p->width = p->height = 8;
  p->rgba.assign(8 * 8 * 4, 200);
  return p;
}

// The child's work: warm up, then load and draw the picture once.
void MeasureUpload(const fs::path& file, const char* name) {
  velmora::KeepFreedMemoryForRendering();
  velmora::OffscreenContext context(64, 64);
  velmora::GlRenderer renderer(context.Loader());
  GLint maxTexture = 0;
  reinterpret_cast<void (*)(GLenum, GLint*)>(context.Loader()("glGetIntegerv"))(GL_MAX_TEXTURE_SIZE, &maxTexture);

  velmora::Scene scene;
  velmora::Sphere& background = scene.root().AddChild<velmora::Sphere>();
  background.SetRadius(500);
  background.SetNormals(velmora::NormalDirection::Inside);
  velmora::Texture& texture = background.EditMaterial().texture;
  texture.picture = std::make_shared<const velmora::PictureSource>(SmallPicture());
  texture.disabled = false;
  const velmora::Camera& camera = scene.root().AddChild<velmora::Camera>();
  renderer.Render(scene, camera, 64, 64);
  (void)context.ReadPixels();

  const double baseline = StatusBytes("VmRSS:");
  ResetPeak();
  const auto start = std::chrono::steady_clock::now();
  velmora::Picture decoded = velmora::LoadPictureFile(file.string(), maxTexture);
  const double decodePeak = StatusBytes("VmHWM:") - baseline;
  const double pictureBytes = static_cast<double>(decoded.rgba.size());
  // As the engine keeps a custom picture: its source, which hands the pixels to the texture.
  const auto picture = std::make_shared<const velmora::PictureSource>(file.string(), maxTexture, std::move(decoded));
  background.EditMaterial().texture.picture = picture;
  renderer.Render(scene, camera, 64, 64);
  (void)context.ReadPixels();
  const double ms = MillisecondsSince(start);
  const double peak = StatusBytes("VmHWM:") - baseline;
  const double held = StatusBytes("VmRSS:") - baseline;

  const int textureWidth = velmora::TextureDimension(picture->width(), maxTexture);
  const int textureHeight = velmora::TextureDimension(picture->height(), maxTexture);
  const double textureBytes = 4.0 * textureWidth * textureHeight;
  std::printf(
      "%-13s file_mib=%.1f picture=%dx%d texture=%dx%d baseline_mib=%.1f decode_peak_x_picture=%.2f peak_mib=%.1f "
      "peak_x_texture=%.2f peak_x_picture=%.2f held_mib=%.1f ms=%.0f\n",
      name, static_cast<double>(fs::file_size(file)) / kMiB, picture->width(), picture->height(), textureWidth,
      textureHeight, baseline / kMiB, decodePeak / pictureBytes, peak / kMiB, peak / textureBytes,
      peak / pictureBytes, held / kMiB, ms);
}

void MeasureRefusal(const fs::path& file, const char* name) {
  velmora::KeepFreedMemoryForRendering();
  const double baseline = StatusBytes("VmRSS:");
  ResetPeak();
  const auto start = std::chrono::steady_clock::now();
  std::string outcome = "loaded";
  try {
    (void)velmora::LoadPictureFile(file.string());
  } catch (const velmora::PictureError& e) {
    outcome = e.what();
  }
  const double ms = MillisecondsSince(start);
  std::printf("%-13s file_kib=%.0f declared=%dx%d baseline_mib=%.1f peak_mib=%.1f ms=%.0f outcome=\"%s\"\n", name,
              static_cast<double>(fs::file_size(file)) / 1024.0, kDamagedSide, kDamagedSide, baseline / kMiB,
              (StatusBytes("VmHWM:") - baseline) / kMiB, ms, outcome.c_str());
}

// Runs work in a child process; false when it failed.
template <typename Work>
bool InChild(Work work) {
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int status = 0;
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora-picture-memory-bench: %s\n", e.what());
      status = 1;
    }
    std::fflush(stdout);
    ::_exit(status);
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Usage() {
  std::cerr << "usage: velmora-picture-memory-bench [--size WxH] [--only NAME,...] [--keep DIR]\n"
               "NAME: jpeg, png, webp, webp-lossless, bmp, rle-damaged\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 8000, height = 6000;
  std::string only, keep;
  for (int i = 1; i < argc; i += 2) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--size") {
      char x = 0;
      std::istringstream in(argv[i + 1]);
      if (!(in >> width >> x >> height) || x != 'x' || width < 1 || height < 1) return Usage();
    } else if (arg == "--only") {
      only = "," + std::string(argv[i + 1]) + ",";
    } else if (arg == "--keep") {
      keep = argv[i + 1];
    } else {
      return Usage();
    }
  }

  const fs::path folder = keep.empty()
                              ? fs::temp_directory_path() / ("velmora-picture-memory-" + std::to_string(::getpid()))
                              : fs::path(keep);
  fs::create_directories(folder);
  std::printf("picture=%dx%d (baseline: resident after a warm-up frame; peak: above it, decoding and upload)\n",
              width, height);
  bool ok = true;
  for (const Entry& e : kEntries) {
    if (!only.empty() && only.find("," + std::string(e.name) + ",") == std::string::npos) continue;
    const fs::path file = folder / (std::string(e.name) + "-" + std::to_string(width) + "x" + std::to_string(height) +
                                    velmora::bench::ExtensionOf(e.format));
    try {
      if (e.damaged)
        velmora::bench::WriteDamagedRunLengthBitmap(file, kDamagedSide, kDamagedFileBytes);
      else if (!fs::exists(file))
        velmora::bench::WriteLargePicture(file, e.format, width, height);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "velmora-picture-memory-bench: %s: %s\n", e.name, error.what());
      ok = false;
      continue;
    }
    ok = InChild([&] { e.damaged ? MeasureRefusal(file, e.name) : MeasureUpload(file, e.name); }) && ok;
  }
  if (keep.empty()) fs::remove_all(folder);
  return ok ? 0 : 1;
}
