// The loader of the user's picture files: regular files only, the decoder
// chosen by the file's extension.

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "file_names.h"
#include "picture.h"
#include "picture_file.h"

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

using Decoder = Picture (*)(PictureFile&, int);

Decoder DecoderFor(const std::string& lowerExtension) {
  if (lowerExtension == "jpg" || lowerExtension == "jpeg") return DecodeJpegFile;
  if (lowerExtension == "bmp") return DecodeBmpFile;
  if (lowerExtension == "png") return DecodePngFile;
  if (lowerExtension == "webp") return DecodeWebpFile;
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
  // The decoders read the file as they need it; a file cut meanwhile fails
  // as a truncated picture.
  std::FILE* stream = OpenFileForReading(fileName);
  if (!stream) throw cannotOpen();
  PictureFile file(stream, std::filesystem::file_size(fileName, ec));
  if (ec || file.size() > kMaxFileBytes) throw cannotOpen();

  const std::string extension = Extension(path);
  const Decoder decode = DecoderFor(LowerCase(extension));
  // Every refusal of the file names it first, the way compilers name theirs.
  const auto named = [&path](const std::string& text) { return path + ": " + text; };
  if (!decode)
    throw PictureError(PictureError::Kind::UnknownExtension,
                       named("Unknown picture file extension (." + extension + ")"), path);

  try {
    return decode(file, maxSide);
  } catch (const PictureError& error) {
    throw PictureError(error.kind(), named(error.what()), path);
  }
}

}  // namespace velmora
