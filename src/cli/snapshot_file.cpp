#include "snapshot_file.h"

#include <png.h>

// libjpeg's header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace velmora {

namespace {

constexpr int kJpegQuality = 92;  // 0..100; high enough that tests can compare pixels loosely

std::vector<std::uint8_t> Rgb(int width, int height, const std::vector<std::uint8_t>& rgba, const std::string& path) {
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (width < 1 || height < 1 || rgba.size() < pixels * 4)
    throw std::runtime_error("cannot write " + path + ": no picture");
  std::vector<std::uint8_t> rgb(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
  return rgb;
}

void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot write " + path + ": " + message);
  }
}

struct JpegError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// C-style on purpose: a compression error longjmps out, past no destructor.
// Returns nullptr when done, otherwise the error text (in err or errno's).
const char* CompressJpeg(std::FILE* file, int width, int height, const std::uint8_t* rgb, JpegError& err) {
  jpeg_compress_struct cinfo{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnJpegError;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return err.message;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const auto stride = static_cast<std::size_t>(width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return nullptr;
}

void WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  JpegError err{};
  const char* failed = CompressJpeg(file, width, height, rgb.data(), err);
  const bool written = std::fflush(file) == 0 && !std::ferror(file);
  const std::string systemError = std::strerror(errno);
  const bool closed = std::fclose(file) == 0;
  if (failed || !written || !closed) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    throw std::runtime_error("cannot write " + path + ": " + (failed ? std::string(failed) : systemError));
  }
}

}  // namespace

std::optional<SnapshotFormat> SnapshotFormatOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return SnapshotFormat::Png;
  if (extension == ".jpg" || extension == ".jpeg") return SnapshotFormat::Jpeg;
  return std::nullopt;
}

void WriteSnapshotFile(const std::string& path, SnapshotFormat format, int width, int height,
                       const std::vector<std::uint8_t>& rgba) {
  const std::vector<std::uint8_t> rgb = Rgb(width, height, rgba, path);
  if (format == SnapshotFormat::Png) WritePng(path, width, height, rgb);
  else WriteJpeg(path, width, height, rgb);
}

}  // namespace velmora
