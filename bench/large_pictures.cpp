#include "large_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

namespace velmora::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Row y of the picture as 8-bit RGB, top row 0. Each pixel depends on its
// position alone, so rows may be made in any order.
void PhotoRow(int y, int width, int height, std::uint8_t* rgb) {
  for (int x = 0; x < width; ++x, rgb += 3) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const int noise = static_cast<int>(h >> 28) - 8;
    const int wave = static_cast<int>(40 * std::sin(x * 0.013) * std::cos(y * 0.021));
    rgb[0] = static_cast<std::uint8_t>(std::clamp(x * 200 / width + 30 + noise + wave, 0, 255));
    rgb[1] = static_cast<std::uint8_t>(std::clamp(y * 180 / height + 40 + noise, 0, 255));
    rgb[2] = static_cast<std::uint8_t>(std::clamp(128 + wave * 2 - noise, 0, 255));
  }
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The file header and a 40-byte info header; the palette and pixels follow.
Bytes BitmapHeaders(int width, int height, int bitsPerPixel, std::uint32_t compression, std::uint32_t paletteSize,
                    std::uint64_t pixelBytes) {
  const std::uint32_t offset = 14 + 40 + paletteSize * 4;
  Bytes out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(offset + pixelBytes));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, compression);
  Put32(out, static_cast<std::uint32_t>(pixelBytes));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, paletteSize);
  Put32(out, 0);
  return out;
}

void WriteJpeg(const std::filesystem::path& path, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  Bytes row(static_cast<std::size_t>(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    PhotoRow(static_cast<int>(cinfo.next_scanline), width, height, row.data());
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path.string());
}

[[noreturn]] void OnPngError(png_structp, png_const_charp message) { throw std::runtime_error(message); }

void WritePng(const std::filesystem::path& path, int width, int height) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, nullptr);
  png_infop info = png_create_info_struct(png);
  Bytes row(static_cast<std::size_t>(width) * 3);
  try {
    png_init_io(png, file.get());
    // The fastest deflate: the file is made once, the decoder's work is the same.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      PhotoRow(y, width, height, row.data());
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } catch (...) {
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
}

void WriteWebp(const std::filesystem::path& path, int width, int height, bool lossless) {
  Bytes rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) PhotoRow(y, width, height, &rgb[static_cast<std::size_t>(y) * width * 3]);
  WebPConfig config;
  // Quick settings: the file is made once; the decoder's work hardly depends on them.
  if (!WebPConfigInit(&config) || (lossless && !WebPConfigLosslessPreset(&config, 0)))
    throw std::runtime_error("WebP configuration refused");
  if (!lossless) {
    config.quality = 85;
    config.method = 1;
  }
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) throw std::runtime_error("WebP picture refused");
  picture.width = width;
  picture.height = height;
  picture.use_argb = lossless ? 1 : 0;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  const bool ok = WebPPictureImportRGB(&picture, rgb.data(), width * 3) && WebPEncode(&config, &picture);
  WebPPictureFree(&picture);
  if (ok) WriteFile(path, writer.mem, writer.size);
  WebPMemoryWriterClear(&writer);
  if (!ok) throw std::runtime_error("WebP encoding failed");
}

// 24 bits a pixel, rows bottom-up; a row of a width divisible by 4 needs no padding.
void WriteBmp(const std::filesystem::path& path, int width, int height) {
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const Bytes headers = BitmapHeaders(width, height, 24, 0, 0, rowBytes * static_cast<std::size_t>(height));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(headers.data()), static_cast<std::streamsize>(headers.size()));
  Bytes rgb(static_cast<std::size_t>(width) * 3), row(rowBytes, 0);
  for (int y = height - 1; y >= 0; --y) {
    PhotoRow(y, width, height, rgb.data());
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      row[i] = rgb[i + 2];
      row[i + 1] = rgb[i + 1];
      row[i + 2] = rgb[i];
    }
    out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
  }
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg:
      return ".jpg";
    case PictureFormat::Png:
      return ".png";
    case PictureFormat::Webp:
    case PictureFormat::WebpLossless:
      return ".webp";
    case PictureFormat::Bmp:
      return ".bmp";
  }
  return {};
}

void WriteLargePicture(const std::filesystem::path& path, PictureFormat format, int width, int height) {
  switch (format) {
    case PictureFormat::Jpeg:
      return WriteJpeg(path, width, height);
    case PictureFormat::Png:
      return WritePng(path, width, height);
    case PictureFormat::Webp:
      return WriteWebp(path, width, height, false);
    case PictureFormat::WebpLossless:
      return WriteWebp(path, width, height, true);
    case PictureFormat::Bmp:
      return WriteBmp(path, width, height);
  }
}

void WriteDamagedRunLengthBitmap(const std::filesystem::path& path, int side, int fileBytes) {
  constexpr std::uint32_t kPaletteSize = 2;
  const std::size_t codeBytes = static_cast<std::size_t>(std::max(fileBytes - 14 - 40 - 8, 4)) / 4 * 4;
  Bytes out = BitmapHeaders(side, side, 8, 1, kPaletteSize, codeBytes);
  Put32(out, 0x000000);
  Put32(out, 0xFFFFFF);
  // Each delta code moves 255 rows up; enough of them pass the top row.
  for (std::size_t i = 0; i < codeBytes; i += 4) out.insert(out.end(), {0, 2, 0, 255});
  WriteFile(path, out.data(), out.size());
}

}  // namespace velmora::bench
