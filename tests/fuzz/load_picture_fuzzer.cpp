// libFuzzer target: any bytes as a picture file, through the program's own
// loader. The first byte picks the extension by its value modulo 4 (JPEG,
// bitmap, PNG, WebP); the rest is the file. A picture that loads must be whole
// and within the size asked for; any other outcome must be a PictureError.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "picture.h"

namespace {

constexpr int kMaxSide = 2048;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken picture: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kExtensions[] = {".jpg", ".bmp", ".png", ".webp"};
  static const std::string base = "/tmp/velmora-picture-fuzz-" + std::to_string(::getpid());
  const std::string path = base + kExtensions[data[0] % 4];
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    const velmora::Picture p = velmora::LoadPictureFile(path, kMaxSide);
    Check(p.width >= 1 && p.height >= 1, "a picture has pixels");
    Check(p.width <= kMaxSide && p.height <= kMaxSide, "sides within the limit");
    Check(p.rgba.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4,
          "four bytes a pixel");
  } catch (const velmora::PictureError&) {
  }
  std::remove(path.c_str());
  return 0;
}
