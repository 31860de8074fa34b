#include "gl_texture_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora {

int TextureDimension(int n, int maxSize) {
  int d = 1;
  while (d < n && d < maxSize) d *= 2;
  return d;
}

namespace {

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

// A row of a level from the two rows above it (the same row twice when the
// level above has one), aboveWidth texels across.
void HalveRows(const std::uint8_t* upperRow, const std::uint8_t* lowerRow, int aboveWidth, int width,
               std::uint8_t* out) {
  // Byte offset of the second column; 0 for a side of 1.
  const std::size_t across = aboveWidth > 1 ? 4 : 0;
  for (int x = 0; x < width; ++x, upperRow += 2 * across, lowerRow += 2 * across, out += 4)
    for (std::size_t c = 0; c < 4; ++c) {
      const int upper = (upperRow[c] + upperRow[c + across] + 1) / 2;
      const int lower = (lowerRow[c] + lowerRow[c + across] + 1) / 2;
      out[c] = static_cast<std::uint8_t>((upper + lower + 1) / 2);
    }
}

}  // namespace

TextureRows::TextureRows(const Picture& picture, int maxSize, bool mirrored) : picture_(picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4)
    return;
  width_ = TextureDimension(picture.width, maxSize);
  height_ = TextureDimension(picture.height, maxSize);
  xs_ = Taps(picture.width, width_);
  if (mirrored) std::reverse(xs_.begin(), xs_.end());
  ys_ = Taps(picture.height, height_);
  for (auto& slot : slots_) slot.resize(static_cast<std::size_t>(width_) * 4);
}

std::vector<TextureRows::Tap> TextureRows::Taps(int src, int dst) {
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

// For each output column and channel, left * (1 - w) + right * w: the first
// half of the bilinear sum.
const float* TextureRows::Resampled(int y, int keep) {
  for (int s = 0; s < 2; ++s)
    if (slotRow_[s] == y) return slots_[s].data();
  const int s = slotRow_[0] == keep ? 1 : 0;
  const std::uint8_t* row = picture_.rgba.data() + static_cast<std::size_t>(y) * picture_.width * 4;
  float* dst = slots_[s].data();
  for (const Tap& tx : xs_) {
    const std::uint8_t* lo = row + static_cast<std::size_t>(tx.lo) * 4;
    const std::uint8_t* hi = row + static_cast<std::size_t>(tx.hi) * 4;
    const float stay = 1 - tx.w;
    for (int c = 0; c < 4; ++c) *dst++ = static_cast<float>(lo[c]) * stay + static_cast<float>(hi[c]) * tx.w;
  }
  slotRow_[s] = y;
  return slots_[s].data();
}

void TextureRows::Row(int y, std::uint8_t* out) {
  // Row 0 is the bottom one: the picture's last.
  const Tap& ty = ys_[static_cast<std::size_t>(height_ - 1 - y)];
  const float* upper = Resampled(ty.lo, ty.hi);
  const float* lower = Resampled(ty.hi, ty.lo);
  BlendRows(upper, lower, ty.w, out, static_cast<std::size_t>(width_) * 4);
}

TextureImage PrepareTextureImage(const Picture& picture, int maxSize, bool mirrored) {
  TextureRows rows(picture, maxSize, mirrored);
  TextureImage out;
  out.width = rows.width();
  out.height = rows.height();
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) rows.Row(y, &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
  return out;
}

MipRows::MipRows(int baseWidth, int baseHeight, Sink sink) : sink_(std::move(sink)) {
  int w = baseWidth, h = baseHeight;
  while (w > 1 || h > 1) {
    Level level;
    level.width = std::max(w / 2, 1);
    level.height = std::max(h / 2, 1);
    level.aboveWidth = w;
    level.aboveHeight = h;
    level.pending.resize(static_cast<std::size_t>(w) * 4);
    level.row.resize(static_cast<std::size_t>(level.width) * 4);
    w = level.width;
    h = level.height;
    levels_.push_back(std::move(level));
  }
}

void MipRows::Add(const std::uint8_t* row) {
  const std::uint8_t* above = row;
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    Level& level = levels_[i];
    // Rows beyond the last whole pair of an odd height have no row below.
    if (level.next == level.height) return;
    const bool pairs = level.aboveHeight > 1;
    if (pairs && !level.havePending) {
      std::memcpy(level.pending.data(), above, level.pending.size());
      level.havePending = true;
      return;
    }
    HalveRows(pairs ? level.pending.data() : above, above, level.aboveWidth, level.width, level.row.data());
    level.havePending = false;
    sink_(static_cast<int>(i) + 1, level.next++, level.row.data());
    above = level.row.data();
  }
}

std::vector<TextureImage> MipLevels(const TextureImage& base) {
  std::vector<TextureImage> levels;
  MipRows mips(base.width, base.height, [&levels](int level, int row, const std::uint8_t* texels) {
    TextureImage& image = levels[static_cast<std::size_t>(level - 1)];
    const std::size_t bytes = static_cast<std::size_t>(image.width) * 4;
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(row) * bytes, texels, bytes);
  });
  for (int level = 1; level <= mips.LevelCount(); ++level) {
    TextureImage& image = levels.emplace_back();
    image.width = mips.Width(level);
    image.height = mips.Height(level);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  }
  const std::size_t rowBytes = static_cast<std::size_t>(base.width) * 4;
  for (int y = 0; y < base.height; ++y) mips.Add(base.rgba.data() + static_cast<std::size_t>(y) * rowBytes);
  return levels;
}

}  // namespace velmora
