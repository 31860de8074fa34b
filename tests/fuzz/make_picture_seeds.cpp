// Writes the seed corpus of load_picture_fuzzer into a folder: small pictures
// of every kind each decoder takes, each file after the byte that makes the
// fuzz target choose its format (JPEG 0, bitmap 1, PNG 2, WebP 3).
//
//   make_picture_seeds FOLDER

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "picture_encoders.h"
#include "seed_folder.h"

namespace {

using namespace velmora::test;
using Bytes = std::vector<std::uint8_t>;

enum Kind : std::uint8_t { kJpeg = 0, kBmp = 1, kPng = 2, kWebp = 3 };

constexpr int kWidth = 24;
constexpr int kHeight = 16;

std::array<std::uint8_t, 3> Gradient(int x, int y) {
  return {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 15), 90};
}

Seed Make(const char* name, Kind kind, const Bytes& file) {
  Bytes bytes{kind};
  bytes.insert(bytes.end(), file.begin(), file.end());
  return {name, bytes};
}

// Stored rows bottom-up, each padded to 4 bytes, of bitsPerPixel-bit palette
// indices index(x, y).
template <typename Index>
Bytes IndexRows(int bitsPerPixel, Index index) {
  Bytes out;
  for (int y = kHeight - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    out.resize(start + (static_cast<std::size_t>(kWidth) * bitsPerPixel + 31) / 32 * 4, 0);
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * bitsPerPixel;
      out[start + bit / 8] |= static_cast<std::uint8_t>(index(x, y) << (8 - bitsPerPixel - bit % 8));
    }
  }
  return out;
}

Bytes Bmp(int bitsPerPixel, std::uint32_t compression, std::vector<std::uint32_t> palette, Bytes pixels,
          int width = kWidth, int height = kHeight) {
  BmpParts b;
  b.width = width;
  b.height = height;
  b.bitsPerPixel = static_cast<std::uint16_t>(bitsPerPixel);
  b.compression = compression;
  b.colorsUsed = static_cast<std::uint32_t>(palette.size());
  b.palette = std::move(palette);
  b.pixels = std::move(pixels);
  return MakeBmp(b);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::uint32_t> grey16 = [] {
    std::vector<std::uint32_t> p;
    for (std::uint32_t i = 0; i < 16; ++i) p.push_back(i * 0x111111);
    return p;
  }();
  const std::vector<std::uint32_t> four{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
  return WriteSeedFolder(
      argc, argv,
      {
          Make("baseline.jpg", kJpeg, EncodeJpeg(kWidth, kHeight, Gradient, 80)),
          Make("progressive.jpg", kJpeg, EncodeJpeg(kWidth, kHeight, Gradient, 80, JpegScans::Progressive)),
          Make("grey.jpg", kJpeg, EncodeGreyJpeg(kWidth, kHeight, Gradient)),
          Make("cmyk.jpg", kJpeg, EncodeInkJpeg(kWidth, kHeight, {40, 200, 90, 10}, InkColourSpace::Cmyk, true)),
          Make("ycck.jpg", kJpeg, EncodeInkJpeg(kWidth, kHeight, {200, 40, 30, 60}, InkColourSpace::Ycck, true)),
          Make("rgb24.bmp", kBmp, Bmp(24, 0, {}, Rows24(kWidth, kHeight, Gradient))),
          Make("palette8.bmp", kBmp, Bmp(8, 0, grey16, IndexRows(8, [](int x, int y) { return (x + y) % 16; }))),
          Make("mono.bmp", kBmp, Bmp(1, 0, {0x000000, 0xFFFFFF}, IndexRows(1, [](int x, int y) { return (x ^ y) & 1; }))),
          // 4 x 2: a run, end of row, a literal, end of bitmap.
          Make("rle8.bmp", kBmp, Bmp(8, 1, four, {4, 1, 0, 0, 0, 4, 0, 1, 2, 3, 0, 1}, 4, 2)),
          // 6 x 3: a run of two alternating indices, a move right and up, a
          // literal of three, end of row, end of bitmap.
          Make("rle4.bmp", kBmp, Bmp(4, 2, four, {3, 0x12, 0, 2, 1, 1, 0, 3, 0x30, 0x20, 0, 0, 0, 1}, 6, 3)),
          Make("rgb.png", kPng, EncodePng(kWidth, kHeight, Gradient)),
          Make("grey-alpha.png", kPng, EncodePng(kWidth, kHeight, Gradient, PngColours::GreyAlpha)),
          Make("palette.png", kPng, EncodePng(kWidth, kHeight, Gradient, PngColours::Palette)),
          Make("lossless.webp", kWebp, EncodeWebp(kWidth, kHeight, Gradient)),
          Make("lossy.webp", kWebp, EncodeWebp(kWidth, kHeight, Gradient, WebpCoding::Lossy)),
          // The first frame inside the canvas, the second over all of it.
          Make("animated.webp", kWebp,
               EncodeAnimatedWebp(kWidth, kHeight, {{4, 2, 12, 8, Gradient}, {0, 0, kWidth, kHeight, Gradient}})),
      });
}
