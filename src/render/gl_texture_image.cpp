#include "gl_texture_image.h"

#include <algorithm>
#include <cmath>

namespace velmora {

int TextureDimension(int n, int maxSize) {
  int d = 1;
  while (d < n && d < maxSize) d *= 2;
  return d;
}

namespace {

// Source pixel positions and weights for one output axis.
struct Tap {
  int lo, hi;
  float w;  // weight of hi
};

std::vector<Tap> Taps(int src, int dst) {
  std::vector<Tap> taps(static_cast<std::size_t>(dst));
  const double scale = static_cast<double>(src) / dst;
  for (int i = 0; i < dst; ++i) {
    const double x = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(src - 1));
    const int lo = static_cast<int>(std::floor(x));
    const int hi = std::min(lo + 1, src - 1);
    taps[static_cast<std::size_t>(i)] = {lo, hi, static_cast<float>(x - lo)};
  }
  return taps;
}

// The picture's row y resampled across: for each output column and channel,
// left * (1 - w) + right * w, the first half of the bilinear sum.
void ResampleRow(const Picture& picture, int y, const std::vector<Tap>& xs, std::vector<float>& out) {
  const std::uint8_t* row = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
  float* dst = out.data();
  for (const Tap& tx : xs) {
    const std::uint8_t* lo = row + static_cast<std::size_t>(tx.lo) * 4;
    const std::uint8_t* hi = row + static_cast<std::size_t>(tx.hi) * 4;
    const float keep = 1 - tx.w;
    for (int c = 0; c < 4; ++c) *dst++ = static_cast<float>(lo[c]) * keep + static_cast<float>(hi[c]) * tx.w;
  }
}

// Rounds half away from zero as lround does (v is never negative); the
// fraction v - trunc(v) is exact, so no tie is lost to rounding.
inline std::uint8_t RoundToByte(float v) {
  const int whole = static_cast<int>(v);
  const int rounded = whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0);
  return static_cast<std::uint8_t>(std::min(rounded, 255));
}

// One output row: upper * (1 - w) + lower * w, rounded. Blocks of a fixed
// size, read whole before they are written, let the compiler use vector
// instructions without proving that the rows do not overlap.
void BlendRows(const float* upper, const float* lower, float w, std::uint8_t* out, std::size_t n) {
  constexpr std::size_t kBlock = 16;
  const float keep = 1 - w;
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    float v[kBlock];
    for (std::size_t k = 0; k < kBlock; ++k) v[k] = upper[i + k] * keep + lower[i + k] * w;
    std::uint8_t bytes[kBlock];
    for (std::size_t k = 0; k < kBlock; ++k) bytes[k] = RoundToByte(v[k]);
    std::copy_n(bytes, kBlock, out + i);
  }
  for (; i < n; ++i) out[i] = RoundToByte(upper[i] * keep + lower[i] * w);
}

}  // namespace

TextureImage PrepareTextureImage(const Picture& picture, int maxSize) {
  TextureImage out;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4)
    return out;
  out.width = TextureDimension(picture.width, maxSize);
  out.height = TextureDimension(picture.height, maxSize);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);

  const auto xs = Taps(picture.width, out.width);
  const auto ys = Taps(picture.height, out.height);
  // Each picture row is resampled across once and kept while the output rows
  // below need it; the sums are the same as pixel by pixel, in the same order.
  const std::size_t rowFloats = static_cast<std::size_t>(out.width) * 4;
  std::vector<float> upper(rowFloats), lower(rowFloats);
  int upperRow = -1, lowerRow = -1;
  for (int y = 0; y < out.height; ++y) {
    const Tap& ty = ys[static_cast<std::size_t>(y)];
    if (upperRow != ty.lo) {
      if (lowerRow == ty.lo) {
        std::swap(upper, lower);
        std::swap(upperRow, lowerRow);
      } else {
        ResampleRow(picture, ty.lo, xs, upper);
        upperRow = ty.lo;
      }
    }
    if (lowerRow != ty.hi) {
      ResampleRow(picture, ty.hi, xs, lower);
      lowerRow = ty.hi;
    }
    // Output row 0 is the bottom one.
    std::uint8_t* row = &out.rgba[static_cast<std::size_t>(out.height - 1 - y) * rowFloats];
    BlendRows(upper.data(), lower.data(), ty.w, row, rowFloats);
  }
  return out;
}

std::vector<TextureImage> MipLevels(const TextureImage& base) {
  std::vector<TextureImage> levels;
  const TextureImage* above = &base;
  while (above->width > 1 || above->height > 1) {
    TextureImage level;
    level.width = std::max(above->width / 2, 1);
    level.height = std::max(above->height / 2, 1);
    level.rgba.resize(static_cast<std::size_t>(level.width) * level.height * 4);
    // Byte offsets of the second column and of the second row; 0 for a side of 1.
    const std::size_t across = above->width > 1 ? 4 : 0;
    const std::size_t down = above->height > 1 ? static_cast<std::size_t>(above->width) * 4 : 0;
    for (int y = 0; y < level.height; ++y) {
      const std::uint8_t* src = above->rgba.data() + 2 * static_cast<std::size_t>(y) * above->width * 4;
      std::uint8_t* dst = level.rgba.data() + static_cast<std::size_t>(y) * level.width * 4;
      for (int x = 0; x < level.width; ++x, src += 2 * across, dst += 4)
        for (int c = 0; c < 4; ++c) {
          const int upper = (src[c] + src[c + across] + 1) / 2;
          const int lower = (src[c + down] + src[c + down + across] + 1) / 2;
          dst[c] = static_cast<std::uint8_t>((upper + lower + 1) / 2);
        }
    }
    levels.push_back(std::move(level));
    above = &levels.back();
  }
  return levels;
}

}  // namespace velmora
