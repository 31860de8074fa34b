#include "picture.h"

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <stb_image.h>

namespace velmora {

namespace {

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Decodes into rgba; returns 0, or libjpeg's message code on failure. Kept free
// of C++ objects with destructors because a decoding error longjmps out.
int DecodeJpegInto(const std::uint8_t* data, std::size_t size, Picture& out) {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnJpegError;
  err.pub.output_message = IgnoreJpegMessage;
  if (setjmp(err.jump)) {
    const int code = err.pub.msg_code;
    jpeg_destroy_decompress(&cinfo);
    return code == 0 ? -1 : code;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.rgba.data() + static_cast<std::size_t>(cinfo.output_scanline) * out.width * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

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

}  // namespace

Picture DecodeJpeg(std::span<const std::uint8_t> data) {
  Picture picture;
  if (const int code = DecodeJpegInto(data.data(), data.size(), picture); code != 0)
    throw PictureError(PictureError::Kind::Undecodable, "JPEG error #" + std::to_string(code));
  return picture;
}

Picture DecodeBmp(std::span<const std::uint8_t> data) {
  const auto fail = [] {
    return PictureError(PictureError::Kind::Undecodable, "Bitmap image is not valid");
  };
  // stb_image guesses the format; only a real bitmap may pass here.
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M' || data.size() > 0x7FFFFFFF) throw fail();
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &width,
                                          &height, &channels, 4);
  if (!pixels) throw fail();
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return picture;
}

Picture LoadPictureFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::error_code ec;
  if (path.empty() || !file || std::filesystem::is_directory(path, ec))
    throw PictureError(PictureError::Kind::CannotOpen, "Could not open file: " + path);
  const std::string extension = Extension(path);
  const std::string lower = LowerCase(extension);
  if (lower != "jpg" && lower != "jpeg" && lower != "bmp")
    throw PictureError(PictureError::Kind::UnknownExtension,
                       "Unknown picture file extension (." + extension + ")");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  return lower == "bmp" ? DecodeBmp(bytes) : DecodeJpeg(bytes);
}

}  // namespace velmora
