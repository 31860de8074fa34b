// The loader of the user's picture files: regular files only, the decoder
// chosen by the file's extension.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "file_names.h"
#include "picture.h"

namespace velmora {

namespace {

// Larger files are not read: even the largest picture accepted takes less.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 32;

std::string LowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The text after the file name's last dot, or empty.
std::string Extension(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

using Decoder = Picture (*)(std::span<const std::uint8_t>, int);

Decoder DecoderFor(const std::string& lowerExtension) {
  if (lowerExtension == "jpg" || lowerExtension == "jpeg") return DecodeJpeg;
  if (lowerExtension == "bmp") return DecodeBmp;
  if (lowerExtension == "png") return DecodePng;
  if (lowerExtension == "webp") return DecodeWebp;
  return nullptr;
}

}  // namespace

Picture LoadPictureFile(const std::string& path, int maxSide) {
  const auto cannotOpen = [&path] {
    return PictureError(PictureError::Kind::CannotOpen, "Could not open file: " + path, path);
  };
  // A pipe or a device would block the start or never end; a folder is no picture.
  std::error_code ec;
  const std::filesystem::path fileName = PathFromUtf8(path);
  if (path.empty() || !std::filesystem::is_regular_file(fileName, ec)) throw cannotOpen();
  std::ifstream file(fileName, std::ios::binary);
  const std::uintmax_t size = std::filesystem::file_size(fileName, ec);
  if (!file || ec || size > kMaxFileBytes) throw cannotOpen();

  const std::string extension = Extension(path);
  const Decoder decode = DecoderFor(LowerCase(extension));
  if (!decode)
    throw PictureError(PictureError::Kind::UnknownExtension, "Unknown picture file extension (." + extension + ")",
                       path);

  // One read into a buffer of the file's size; a file cut meanwhile is decoded
  // as it stands and fails as a truncated picture.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file.bad()) throw cannotOpen();
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  try {
    return decode(bytes, maxSide);
  } catch (const PictureError& error) {
    throw PictureError(error.kind(), error.what(), path);
  }
}

}  // namespace velmora
