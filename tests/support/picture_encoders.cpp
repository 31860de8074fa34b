#include "picture_encoders.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

namespace velmora::test {

namespace {

std::vector<std::uint8_t> RgbRows(int width, int height, const RgbOf& rgb, int channels) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto c = rgb(x, y);
      std::uint8_t* p = &out[(static_cast<std::size_t>(y) * width + x) * channels];
      for (int k = 0; k < 3; ++k) p[k] = c[static_cast<std::size_t>(k)];
      if (channels == 4) p[3] = 255;
    }
  return out;
}

// Runs one compression of rows (components bytes a pixel) into memory.
std::vector<std::uint8_t> Compress(int width, int height, const std::vector<std::uint8_t>& pixels, int components,
                                   J_COLOR_SPACE in, int quality, const std::function<void(jpeg_compress_struct&)>& adjust) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = in;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (adjust) adjust(cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(&pixels[static_cast<std::size_t>(cinfo.next_scanline) * width * components]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put24(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  out.push_back(static_cast<std::uint8_t>(v >> 16));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A RIFF chunk: its tag, its size, its payload padded to an even length.
void PutChunk(std::vector<std::uint8_t>& out, const char (&tag)[5], const std::vector<std::uint8_t>& payload) {
  out.insert(out.end(), tag, tag + 4);
  Put32(out, static_cast<std::uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  if (payload.size() % 2) out.push_back(0);
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(int width, int height, const RgbOf& rgb, int quality, JpegScans scans) {
  return Compress(width, height, RgbRows(width, height, rgb, 3), 3, JCS_RGB, quality,
                  [scans](jpeg_compress_struct& cinfo) {
                    if (scans == JpegScans::Progressive) jpeg_simple_progression(&cinfo);
                  });
}

std::vector<std::uint8_t> EncodeGreyJpeg(int width, int height, const RgbOf& rgb) {
  const std::vector<std::uint8_t> pixels = RgbRows(width, height, rgb, 3);
  std::vector<std::uint8_t> grey(pixels.size() / 3);
  for (std::size_t i = 0; i < grey.size(); ++i)
    grey[i] = static_cast<std::uint8_t>((pixels[i * 3] + pixels[i * 3 + 1] + pixels[i * 3 + 2]) / 3);
  return Compress(width, height, grey, 1, JCS_GRAYSCALE, 90, {});
}

std::vector<std::uint8_t> EncodeInkJpeg(int width, int height, std::array<std::uint8_t, 4> stored, InkColourSpace space,
                                        bool adobeMarker) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), stored.begin(), stored.end());
  return Compress(width, height, pixels, 4, JCS_CMYK, 100, [&](jpeg_compress_struct& cinfo) {
    jpeg_set_colorspace(&cinfo, space == InkColourSpace::Cmyk ? JCS_CMYK : JCS_YCCK);
    cinfo.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
  });
}

std::vector<std::uint8_t> EncodePng(int width, int height, const RgbOf& rgb, PngColours colours) {
  const std::vector<std::uint8_t> pixels = RgbRows(width, height, rgb, 3);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  std::vector<std::uint8_t> stored;
  std::vector<std::uint8_t> colourMap;
  switch (colours) {
    case PngColours::Rgb:
      image.format = PNG_FORMAT_RGB;
      stored = pixels;
      break;
    case PngColours::GreyAlpha:
      image.format = PNG_FORMAT_GA;
      for (std::size_t i = 0; i < pixels.size(); i += 3) {
        const int x = static_cast<int>(i / 3 % static_cast<std::size_t>(width));
        stored.push_back(static_cast<std::uint8_t>((pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3));
        stored.push_back(static_cast<std::uint8_t>(255 - 255 * x / std::max(width - 1, 1)));
      }
      break;
    case PngColours::Palette:
      image.format = PNG_FORMAT_RGB_COLORMAP;
      image.colormap_entries = 64;
      for (int i = 0; i < 64; ++i)
        for (const int shift : {4, 2, 0}) colourMap.push_back(static_cast<std::uint8_t>((i >> shift & 3) * 85));
      for (std::size_t i = 0; i < pixels.size(); i += 3) {
        const auto level = [](std::uint8_t v) { return (v + 42) / 85; };
        stored.push_back(
            static_cast<std::uint8_t>(level(pixels[i]) << 4 | level(pixels[i + 1]) << 2 | level(pixels[i + 2])));
      }
      break;
  }
  const void* map = colourMap.empty() ? nullptr : colourMap.data();
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, stored.data(), 0, map))
    throw std::runtime_error(image.message);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, stored.data(), 0, map))
    throw std::runtime_error(image.message);
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> EncodeWebp(int width, int height, const RgbOf& rgb, WebpCoding coding) {
  const std::vector<std::uint8_t> pixels = RgbRows(width, height, rgb, 3);
  std::uint8_t* data = nullptr;
  const std::size_t size = coding == WebpCoding::Lossless
                               ? WebPEncodeLosslessRGB(pixels.data(), width, height, width * 3, &data)
                               : WebPEncodeRGB(pixels.data(), width, height, width * 3, 80, &data);
  if (size == 0) throw std::runtime_error("WebP encoding failed");
  std::vector<std::uint8_t> out(data, data + size);
  WebPFree(data);
  return out;
}

std::vector<std::uint8_t> EncodeAnimatedWebp(int canvasWidth, int canvasHeight, const std::vector<WebpFrame>& frames) {
  constexpr std::uint8_t kAnimationFlag = 0x02;
  constexpr std::size_t kRiffHeaderSize = 12;
  std::vector<std::uint8_t> header{kAnimationFlag, 0, 0, 0};
  Put24(header, static_cast<std::uint32_t>(canvasWidth - 1));
  Put24(header, static_cast<std::uint32_t>(canvasHeight - 1));
  std::vector<std::uint8_t> animation;
  Put32(animation, 0xFFFFFFFF);  // background colour, BGRA
  Put16(animation, 0);           // loop for ever
  std::vector<std::uint8_t> body;
  PutChunk(body, "VP8X", header);
  PutChunk(body, "ANIM", animation);
  for (const WebpFrame& f : frames) {
    std::vector<std::uint8_t> frame;
    Put24(frame, static_cast<std::uint32_t>(f.x / 2));
    Put24(frame, static_cast<std::uint32_t>(f.y / 2));
    Put24(frame, static_cast<std::uint32_t>(f.width - 1));
    Put24(frame, static_cast<std::uint32_t>(f.height - 1));
    Put24(frame, 100);  // milliseconds shown
    frame.push_back(0);  // blended over the canvas, not disposed of
    // The still's chunks without its RIFF header.
    const std::vector<std::uint8_t> still = EncodeWebp(f.width, f.height, f.rgb);
    frame.insert(frame.end(), still.begin() + kRiffHeaderSize, still.end());
    PutChunk(body, "ANMF", frame);
  }
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
  Put32(out, static_cast<std::uint32_t>(4 + body.size()));
  out.insert(out.end(), {'W', 'E', 'B', 'P'});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> MakeBmp(const BmpParts& p) {
  std::vector<std::uint8_t> info;
  Put32(info, p.infoSize);
  if (p.infoSize == 12) {
    Put16(info, static_cast<std::uint32_t>(p.width));
    Put16(info, static_cast<std::uint32_t>(p.height));
    Put16(info, p.planes);
    Put16(info, p.bitsPerPixel);
  } else {
    Put32(info, static_cast<std::uint32_t>(p.width));
    Put32(info, static_cast<std::uint32_t>(p.height));
    Put16(info, p.planes);
    Put16(info, p.bitsPerPixel);
    Put32(info, p.compression);
    Put32(info, static_cast<std::uint32_t>(p.pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, p.colorsUsed);
    Put32(info, 0);
    while (info.size() < p.infoSize) info.push_back(0);
  }
  for (std::uint32_t m : p.masks) Put32(info, m);
  for (std::uint32_t c : p.palette) {
    info.push_back(static_cast<std::uint8_t>(c));
    info.push_back(static_cast<std::uint8_t>(c >> 8));
    info.push_back(static_cast<std::uint8_t>(c >> 16));
    if (p.infoSize != 12) info.push_back(0);
  }
  const std::uint32_t offset =
      p.pixelOffset >= 0 ? static_cast<std::uint32_t>(p.pixelOffset) : static_cast<std::uint32_t>(14 + info.size());
  std::vector<std::uint8_t> out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + p.pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), p.pixels.begin(), p.pixels.end());
  return out;
}

std::vector<std::uint8_t> Rows24(int width, int height, const RgbOf& rgb) {
  std::vector<std::uint8_t> out;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const auto c = rgb(x, y);
      out.insert(out.end(), {c[2], c[1], c[0]});
    }
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

}  // namespace velmora::test
