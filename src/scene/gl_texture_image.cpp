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
  auto src = [&](int x, int y, int c) {
    return static_cast<float>(picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + c]);
  };
  for (int y = 0; y < out.height; ++y) {
    const Tap& ty = ys[static_cast<std::size_t>(y)];
    // Output row 0 is the bottom one.
    std::uint8_t* row = &out.rgba[static_cast<std::size_t>(out.height - 1 - y) * out.width * 4];
    for (int x = 0; x < out.width; ++x) {
      const Tap& tx = xs[static_cast<std::size_t>(x)];
      for (int c = 0; c < 4; ++c) {
        const float top = src(tx.lo, ty.lo, c) * (1 - tx.w) + src(tx.hi, ty.lo, c) * tx.w;
        const float bottom = src(tx.lo, ty.hi, c) * (1 - tx.w) + src(tx.hi, ty.hi, c) * tx.w;
        const float v = top * (1 - ty.w) + bottom * ty.w;
        row[x * 4 + c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
    }
  }
  return out;
}

}  // namespace velmora
