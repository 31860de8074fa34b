// WebP pictures through libwebp, decoded straight into the picture's buffer and
// scaled by libwebp itself when larger than the texture allows.

#include <webp/decode.h>

#include <algorithm>
#include <string>

#include "picture.h"

namespace velmora {

namespace {

PictureError WebpError(VP8StatusCode status) {
  return PictureError(PictureError::Kind::Undecodable, "WebP error #" + std::to_string(static_cast<int>(status)));
}

}  // namespace

Picture DecodeWebp(std::span<const std::uint8_t> data, int maxSide) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) throw WebpError(VP8_STATUS_INVALID_PARAM);
  if (const VP8StatusCode status = WebPGetFeatures(data.data(), data.size(), &config.input); status != VP8_STATUS_OK)
    throw WebpError(status);
  // The lossless decoder keeps the whole picture at its own size.
  if (static_cast<std::uint64_t>(config.input.width) * static_cast<std::uint64_t>(config.input.height) >
      kMaxFullSizePixels)
    throw WebpError(VP8_STATUS_UNSUPPORTED_FEATURE);
  Picture picture;
  picture.width = config.input.width;
  picture.height = config.input.height;
  const int limit = std::max(maxSide, 1);
  if (picture.width > limit || picture.height > limit) {
    const double scale = static_cast<double>(limit) / std::max(picture.width, picture.height);
    picture.width = std::clamp(static_cast<int>(picture.width * scale), 1, limit);
    picture.height = std::clamp(static_cast<int>(picture.height * scale), 1, limit);
    config.options.use_scaling = 1;
    config.options.scaled_width = picture.width;
    config.options.scaled_height = picture.height;
  }
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
  config.output.colorspace = MODE_RGBA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = picture.rgba.data();
  config.output.u.RGBA.stride = picture.width * 4;
  config.output.u.RGBA.size = picture.rgba.size();
  const VP8StatusCode status = WebPDecode(data.data(), data.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) throw WebpError(status);
  return picture;
}

}  // namespace velmora
