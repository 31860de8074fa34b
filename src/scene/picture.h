#pragma once
// Decoded pictures and the loader of the user's picture files.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pixel_buffer.h"

namespace velmora {

// 8-bit RGBA, top row first, width * height * 4 bytes.
struct Picture {
  int width = 0;
  int height = 0;
  PixelBuffer rgba;
};

class PictureError : public std::runtime_error {
 public:
  enum class Kind { CannotOpen, UnknownExtension, Undecodable };
  PictureError(Kind kind, const std::string& message, std::string file = {})
      : std::runtime_error(message), kind_(kind), file_(std::move(file)) {}
  Kind kind() const { return kind_; }
  // The picture file, UTF-8, when the picture came from one; the message need not name it.
  const std::string& file() const { return file_; }

 private:
  Kind kind_;
  std::string file_;
};

// The largest side a decoded picture gets when the caller names none: the
// largest texture of today's drivers. A picture never needs more than the
// texture it becomes.
inline constexpr int kDefaultPictureSideLimit = 16384;
// Pictures that declare more pixels than this (32768 x 32768) are refused
// before anything is allocated for them: no background needs them, and a few
// damaged header bytes must not cost gigabytes.
inline constexpr std::uint64_t kMaxDeclaredPixels = std::uint64_t{1} << 30;
// The bound for formats whose library decodes the whole picture at its own
// size before it is shrunk (PNG; lossless WebP): 8192 x 8192, 256 MB.
inline constexpr std::uint64_t kMaxFullSizePixels = std::uint64_t{1} << 26;

// Each decoder gives a picture whose sides are at most maxSide, shrinking a
// larger one while decoding; a truncated or inconsistent file is an error.
// Throws PictureError with libjpeg's own text of what went wrong.
Picture DecodeJpeg(std::span<const std::uint8_t> data, int maxSide = kDefaultPictureSideLimit);
// Throws PictureError "Bitmap image is not valid".
Picture DecodeBmp(std::span<const std::uint8_t> data, int maxSide = kDefaultPictureSideLimit);
// Throws PictureError "PNG error: <libpng's message>".
Picture DecodePng(std::span<const std::uint8_t> data, int maxSide = kDefaultPictureSideLimit);
// Of an animation, its first frame. Throws PictureError "WebP error: <what
// libwebp's status code means>".
Picture DecodeWebp(std::span<const std::uint8_t> data, int maxSide = kDefaultPictureSideLimit);

// Reads a ".jpg", ".jpeg", ".bmp", ".png" or ".webp" file (extension in any
// case) named by UTF-8 text. Only a regular file is opened: anything else (a folder, a pipe, a
// device) and a file that cannot be read throw "Could not open file: <path>";
// then "<path>: Unknown picture file extension (.<ext>)", then "<path>: " and
// the decoder's error. Every error carries path as its file().
Picture LoadPictureFile(const std::string& path, int maxSide = kDefaultPictureSideLimit);

}  // namespace velmora
