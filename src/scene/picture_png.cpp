// PNG pictures through libpng's simplified reading interface, which turns every
// colour type and depth into 8-bit RGBA; a file is read as libpng asks for it.

#include <png.h>

#include <utility>

#include "picture.h"
#include "picture_file.h"
#include "picture_shrink.h"

namespace velmora {

namespace {

constexpr std::uint64_t kPngPixelsPerByte = 16384;

PictureError PngError(const char* message) {
  return PictureError(PictureError::Kind::Undecodable, std::string("PNG error: ") + message);
}

// Frees what libpng holds for the image on every way out.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

namespace {

// The picture of a png whose header has been read from size bytes.
Picture FinishRead(PngImage& png, std::uint64_t size, int maxSide) {
  // libpng reads the whole picture before it can be shrunk, so the bound is
  // lower than for the other formats. Deflate packs at most about 1032 bytes
  // into one: a file far shorter than its declared size allows is damaged.
  // Either way nothing is allocated for it.
  const std::uint64_t pixels = static_cast<std::uint64_t>(png.image.width) * png.image.height;
  if (pixels > kMaxFullSizePixels) throw PngError("image too large");
  if (pixels / kPngPixelsPerByte > size) throw PngError("file too short for its image size");
  png.image.format = PNG_FORMAT_RGBA;
  Picture picture;
  picture.width = static_cast<int>(png.image.width);
  picture.height = static_cast<int>(png.image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(png.image));
  if (!png_image_finish_read(&png.image, nullptr, picture.rgba.data(), 0, nullptr)) throw PngError(png.image.message);
  const int step = ShrinkStep(picture.width, picture.height, maxSide);
  return Shrink(std::move(picture), step);
}

}  // namespace

Picture DecodePng(std::span<const std::uint8_t> data, int maxSide) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) throw PngError(png.image.message);
  return FinishRead(png, data.size(), maxSide);
}

Picture DecodePngFile(PictureFile& file, int maxSide) {
  PngImage png;
  if (!png_image_begin_read_from_stdio(&png.image, file.get())) throw PngError(png.image.message);
  return FinishRead(png, file.size(), maxSide);
}

}  // namespace velmora
