// Picture benchmark: a 4000 x 3000 JPEG from a file to the texture's pixels, as a
// custom background goes (LoadPictureFile, then PrepareTextureImage for a driver
// whose largest texture is --max-texture). Prints the best time of --rounds runs
// (wall and CPU) and the process's peak resident memory during a run. The last line is exactly
// decode_ms=<number>.
//
//   velmora-picture-bench [--rounds N] [--max-texture N] [--keep FILE]

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>

#include "gl_heap_tuning.h"
#include "gl_texture_image.h"
#include "picture.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photograph-like picture: smooth gradients, some texture and fine noise, so
// that the entropy decoder has real work, at quality 90.
std::vector<std::uint8_t> EncodeTestJpeg() {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row(kWidth * 3);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int n = static_cast<int>(noise >> 28) - 8;
      const double wave = 40 * std::sin(x * 0.013) * std::cos(y * 0.021);
      row[x * 3 + 0] = static_cast<std::uint8_t>(std::clamp(x * 200 / kWidth + 30 + n + static_cast<int>(wave), 0, 255));
      row[x * 3 + 1] = static_cast<std::uint8_t>(std::clamp(y * 180 / kHeight + 40 + n, 0, 255));
      row[x * 3 + 2] = static_cast<std::uint8_t>(std::clamp(128 + static_cast<int>(wave) * 2 - n, 0, 255));
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Resident memory figures of this process in MB: "VmRSS" or "VmHWM" (the peak).
double StatusMb(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
  return 0;
}

// This thread's CPU time: unlike wall time it does not grow on a busy machine.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Starts a new peak at the current resident size (Linux 4.0 and later).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  int maxTexture = 16384;
  std::string keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    if (arg == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    else if (arg == "--max-texture") maxTexture = std::max(1, std::atoi(argv[i + 1]));
    else if (arg == "--keep") keep = argv[i + 1];
    else {
      std::cerr << "usage: velmora-picture-bench [--rounds N] [--max-texture N] [--keep FILE]\n";
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::cerr << "usage: velmora-picture-bench [--rounds N] [--max-texture N] [--keep FILE]\n";
    return 2;
  }

  // As the program does at start-up: freed blocks stay in the process, so a
  // second picture does not fault its memory in again.
  velmora::KeepFreedMemoryForRendering();

  const std::filesystem::path file =
      keep.empty() ? std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()) + ".jpg")
                   : std::filesystem::path(keep);
  {
    const std::vector<std::uint8_t> jpeg = EncodeTestJpeg();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                static_cast<std::streamsize>(jpeg.size()));
    std::printf("file=%s bytes=%zu picture=%dx%d max_texture=%d\n", file.c_str(), jpeg.size(), kWidth, kHeight,
                maxTexture);
  }

  double best = 1e30, bestLoad = 0, bestPrepare = 0, bestCpu = 1e30, bestLoadCpu = 0, peak = 0, base = 0;
  int textureWidth = 0, textureHeight = 0;
  for (int r = 0; r < rounds; ++r) {
    base = StatusMb("VmRSS:");
    ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    const velmora::Picture picture = velmora::LoadPictureFile(file.string());
    const auto loaded = std::chrono::steady_clock::now();
    const double cpuLoaded = ThreadCpuMs();
    const velmora::TextureImage image = velmora::PrepareTextureImage(picture, maxTexture);
    const auto end = std::chrono::steady_clock::now();
    const double cpuEnd = ThreadCpuMs();
    if (cpuEnd - cpuStart < bestCpu) {
      bestCpu = cpuEnd - cpuStart;
      bestLoadCpu = cpuLoaded - cpuStart;
    }
    peak = std::max(peak, StatusMb("VmHWM:") - base);
    textureWidth = image.width;
    textureHeight = image.height;
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (ms < best) {
      best = ms;
      bestLoad = std::chrono::duration<double, std::milli>(loaded - start).count();
      bestPrepare = std::chrono::duration<double, std::milli>(end - loaded).count();
    }
  }
  if (keep.empty()) std::filesystem::remove(file);
  std::printf("texture=%dx%d load_ms=%.1f prepare_ms=%.1f peak_mb=%.1f\n", textureWidth, textureHeight, bestLoad,
              bestPrepare, peak);
  // CPU time tells the work itself where other programs share the machine.
  std::printf("cpu_ms=%.1f load_cpu_ms=%.1f prepare_cpu_ms=%.1f\n", bestCpu, bestLoadCpu, bestCpu - bestLoadCpu);
  std::printf("decode_ms=%.1f\n", best);
  return 0;
}
