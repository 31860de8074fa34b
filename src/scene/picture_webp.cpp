// WebP pictures through libwebp, decoded straight into the picture's buffer and
// scaled by libwebp itself when larger than the texture allows. Of an
// animation, the first frame as libwebp's animation decoder shows it: on a
// canvas of transparent black, at the frame's place.

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "picture.h"
#include "picture_file.h"
#include "picture_shrink.h"

namespace velmora {

namespace {

// libwebp gives only a status code; its meaning, in words.
const char* StatusText(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
      return "out of memory";
    case VP8_STATUS_INVALID_PARAM:
      return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR:
      return "damaged or not WebP data";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
      return "unsupported feature or size";
    case VP8_STATUS_NOT_ENOUGH_DATA:
      return "file cut short";
    default:
      return "decoding stopped";
  }
}

PictureError WebpError(VP8StatusCode status) {
  return PictureError(PictureError::Kind::Undecodable, std::string("WebP error: ") + StatusText(status));
}

// The lossless decoder keeps the whole picture at its own size.
void CheckFullSize(int width, int height) {
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxFullSizePixels)
    throw WebpError(VP8_STATUS_UNSUPPORTED_FEATURE);
}

// Decodes one still bitstream as RGBA into rgba, stride bytes a row, at the
// scaled size if scaledWidth > 0.
void DecodeInto(std::span<const std::uint8_t> data, std::uint8_t* rgba, std::size_t size, int stride,
                int scaledWidth = 0, int scaledHeight = 0) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) throw WebpError(VP8_STATUS_INVALID_PARAM);
  if (scaledWidth > 0) {
    config.options.use_scaling = 1;
    config.options.scaled_width = scaledWidth;
    config.options.scaled_height = scaledHeight;
  }
  config.output.colorspace = MODE_RGBA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = rgba;
  config.output.u.RGBA.stride = stride;
  config.output.u.RGBA.size = size;
  const VP8StatusCode status = WebPDecode(data.data(), data.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) throw WebpError(status);
}

// A still bitstream of width x height pixels.
Picture DecodeStill(std::span<const std::uint8_t> data, int width, int height, int maxSide) {
  CheckFullSize(width, height);
  Picture picture;
  picture.width = width;
  picture.height = height;
  const int limit = std::max(maxSide, 1);
  const bool scaled = width > limit || height > limit;
  if (scaled) {
    const double scale = static_cast<double>(limit) / std::max(width, height);
    picture.width = std::clamp(static_cast<int>(width * scale), 1, limit);
    picture.height = std::clamp(static_cast<int>(height * scale), 1, limit);
  }
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
  DecodeInto(data, picture.rgba.data(), picture.rgba.size(), picture.width * 4, scaled ? picture.width : 0,
             scaled ? picture.height : 0);
  return picture;
}

struct DemuxDeleter {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

// Frees what the demuxer holds for the frame on every way out.
struct Frame {
  WebPIterator iterator{};
  ~Frame() { WebPDemuxReleaseIterator(&iterator); }
};

// The first frame of an animation. libwebp's animation decoder would also
// work out every later frame and keep two canvases besides the picture; the
// demuxer (libwebpdemux) only finds the frame, which is decoded in place.
Picture DecodeFirstFrame(std::span<const std::uint8_t> data, int maxSide) {
  const WebPData whole{data.data(), data.size()};
  WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
  const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemuxPartial(&whole, &state));
  if (!demux || state == WEBP_DEMUX_PARSE_ERROR) throw WebpError(VP8_STATUS_BITSTREAM_ERROR);
  if (state != WEBP_DEMUX_DONE) throw WebpError(VP8_STATUS_NOT_ENOUGH_DATA);
  const auto width = static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
  const auto height = static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
  Frame frame;
  if (!WebPDemuxGetFrame(demux.get(), 1, &frame.iterator)) throw WebpError(VP8_STATUS_BITSTREAM_ERROR);
  const WebPIterator& f = frame.iterator;
  const std::span<const std::uint8_t> bitstream(f.fragment.bytes, f.fragment.size);
  if (f.x_offset < 0 || f.y_offset < 0 || f.width < 1 || f.height < 1 || f.x_offset + f.width > width ||
      f.y_offset + f.height > height)
    throw WebpError(VP8_STATUS_BITSTREAM_ERROR);
  if (f.width == width && f.height == height) return DecodeStill(bitstream, width, height, maxSide);

  CheckFullSize(width, height);
  Picture canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const std::size_t at = (static_cast<std::size_t>(f.y_offset) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(f.x_offset)) * 4;
  DecodeInto(bitstream, canvas.rgba.data() + at, canvas.rgba.size() - at, width * 4);
  const int step = ShrinkStep(width, height, maxSide);
  return Shrink(std::move(canvas), step);
}

}  // namespace

Picture DecodeWebp(std::span<const std::uint8_t> data, int maxSide) {
  WebPBitstreamFeatures features;
  if (const VP8StatusCode status = WebPGetFeatures(data.data(), data.size(), &features); status != VP8_STATUS_OK)
    throw WebpError(status);
  return features.has_animation ? DecodeFirstFrame(data, maxSide)
                                : DecodeStill(data, features.width, features.height, maxSide);
}

// libwebp decodes from memory only: the file is read as far as its RIFF
// header says the picture reaches, and not at all when the file is shorter.
Picture DecodeWebpFile(PictureFile& file, int maxSide) {
  constexpr std::size_t kRiffHeader = 12;
  PixelBuffer bytes;
  file.ReadMore(bytes, kRiffHeader);
  if (bytes.size() < kRiffHeader) throw WebpError(VP8_STATUS_NOT_ENOUGH_DATA);
  if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WEBP", 4) != 0)
    throw WebpError(VP8_STATUS_BITSTREAM_ERROR);
  const std::uint64_t riffSize = static_cast<std::uint64_t>(bytes[4]) | static_cast<std::uint64_t>(bytes[5]) << 8 |
                                 static_cast<std::uint64_t>(bytes[6]) << 16 | static_cast<std::uint64_t>(bytes[7]) << 24;
  const std::uint64_t whole = riffSize + 8;
  if (whole > file.size()) throw WebpError(VP8_STATUS_NOT_ENOUGH_DATA);
  file.ReadMore(bytes, whole - kRiffHeader);
  return DecodeWebp(bytes, maxSide);
}

}  // namespace velmora
