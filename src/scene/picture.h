#pragma once
// Decoded pictures and the loader of the user's picture files.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

// 8-bit RGBA, top row first, width * height * 4 bytes.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class PictureError : public std::runtime_error {
 public:
  enum class Kind { CannotOpen, UnknownExtension, Undecodable };
  PictureError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Throws PictureError "JPEG error #<libjpeg message code>".
Picture DecodeJpeg(std::span<const std::uint8_t> data);
// Throws PictureError "Bitmap image is not valid".
Picture DecodeBmp(std::span<const std::uint8_t> data);

// Reads a ".jpg", ".jpeg" or ".bmp" file (extension in any case). Throws
// "Could not open file: <path>" when the file cannot be opened, then
// "Unknown picture file extension (.<ext>)", then the decoder's error.
Picture LoadPictureFile(const std::string& path);

}  // namespace velmora
