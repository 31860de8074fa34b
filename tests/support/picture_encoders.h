#pragma once
// Small encoders that make test pictures in memory, so that tests describe
// damaged and unusual files by how they are made instead of storing them.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmora::test {

// 8-bit RGB of pixel (x, y), y = 0 at the top.
using RgbOf = std::function<std::array<std::uint8_t, 3>(int x, int y)>;

enum class JpegScans { Sequential, Progressive };
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const RgbOf& rgb, int quality = 95,
                                     JpegScans scans = JpegScans::Sequential);
// One channel, the mean of the three.
std::vector<std::uint8_t> EncodeGreyJpeg(int width, int height, const RgbOf& rgb);

// A JPEG of four-channel ink values as they are to be stored, written as CMYK
// or converted to YCCK by libjpeg; with adobeMarker the values are meant as
// Adobe's inverted CMYK.
enum class InkColourSpace { Cmyk, Ycck };
std::vector<std::uint8_t> EncodeInkJpeg(int width, int height, std::array<std::uint8_t, 4> stored, InkColourSpace space,
                                        bool adobeMarker);

// Grey and alpha: the mean of the three and an alpha falling from left to
// right. Palette: 64 colours, each channel to its nearest of 0, 85, 170, 255.
enum class PngColours { Rgb, GreyAlpha, Palette };
std::vector<std::uint8_t> EncodePng(int width, int height, const RgbOf& rgb, PngColours colours = PngColours::Rgb);

// Lossless by default, so that every pixel decodes as given.
enum class WebpCoding { Lossless, Lossy };
std::vector<std::uint8_t> EncodeWebp(int width, int height, const RgbOf& rgb, WebpCoding coding = WebpCoding::Lossless);

// A frame of an animated WebP: its place on the canvas (x and y even) and
// its pixels, (0, 0) at its own top left.
struct WebpFrame {
  int x = 0, y = 0, width = 1, height = 1;
  RgbOf rgb;
};
// An animated WebP put together chunk by chunk: VP8X, ANIM, then an ANMF
// chunk a frame holding a lossless still, each frame's place as given even
// where it leaves the canvas.
std::vector<std::uint8_t> EncodeAnimatedWebp(int canvasWidth, int canvasHeight, const std::vector<WebpFrame>& frames);

// A Windows bitmap put together field by field; every field may be set to a
// damaged value. Pixel data is given as stored (rows bottom-up unless the height
// is negative, each padded as the writer chooses).
struct BmpParts {
  std::uint32_t infoSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t planes = 1;
  std::uint16_t bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks;      // after a 40-byte header (bit fields)
  std::vector<std::uint32_t> palette;    // 0x00RRGGBB entries
  std::vector<std::uint8_t> pixels;
  std::int64_t pixelOffset = -1;         // -1: right after the palette
};
std::vector<std::uint8_t> MakeBmp(const BmpParts& parts);

// Stored rows of a 24-bit bitmap, bottom-up and padded, of the colours rgb gives.
std::vector<std::uint8_t> Rows24(int width, int height, const RgbOf& rgb);

}  // namespace velmora::test
