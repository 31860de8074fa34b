#pragma once
// A picture made ready for a GL texture (no GL calls here): enlarged to the
// next power of two in each dimension, at most maxSize, and stored bottom row
// first, so that the picture's top row lands at t = 1. The texture and its
// mip-map levels can be made row by row, so that a large picture reaches the
// driver without a whole copy of its texture in between.

#include <cstdint>
#include <functional>
#include <vector>

#include "picture.h"

namespace velmora {

struct TextureImage {
  int width = 0;
  int height = 0;
  PixelBuffer rgba;  // width * height * 4, bottom row first
};

// Smallest power of two >= n, but at most maxSize (itself a power of two).
int TextureDimension(int n, int maxSize);

// The texture of a picture, row by row. Resamples bilinearly between pixel
// centres; a side already a power of two keeps its pixels unchanged. An empty
// picture gives a texture of 0 x 0; mirrored, the texture's columns run from
// the picture's right edge to its left. The picture must outlive this object.
class TextureRows {
 public:
  TextureRows(const Picture& picture, int maxSize, bool mirrored = false);

  int width() const { return width_; }
  int height() const { return height_; }
  // Writes row y (0 is the bottom one), width * 4 bytes. Each picture row is
  // resampled across once while consecutive rows need it, so rows in order,
  // either way, cost least.
  void Row(int y, std::uint8_t* out);

 private:
  struct Tap {
    int lo, hi;
    float w;  // weight of hi
  };
  static std::vector<Tap> Taps(int src, int dst);
  // Picture row y resampled across, kept in one of two slots; the slot of row
  // keep, if cached, is not reused.
  const float* Resampled(int y, int keep);

  const Picture& picture_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Tap> xs_, ys_;
  std::vector<float> slots_[2];
  int slotRow_[2] = {-1, -1};
};

TextureImage PrepareTextureImage(const Picture& picture, int maxSize, bool mirrored = false);

// The mip-map levels below a base image, made from its rows as they come,
// bottom row first: each level is half the size of the one above (a side of 1
// stays 1) down to 1 x 1. A texel is the mean of the 2 x 2 (or 2 x 1) texels
// it covers, each pair across rounded half up and then the two rows: the
// texels Mesa's software renderer makes with glGenerateMipmap, which on that
// renderer costs more than the rest of the first frame. Memory: one row of each
// level.
class MipRows {
 public:
  // level counts from 1 (the first below the base), row from the bottom; the
  // texels are valid during the call only.
  using Sink = std::function<void(int level, int row, const std::uint8_t* texels)>;

  MipRows(int baseWidth, int baseHeight, Sink sink);

  // Levels below the base, and the size of each (level from 1).
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  int Width(int level) const { return levels_[static_cast<std::size_t>(level - 1)].width; }
  int Height(int level) const { return levels_[static_cast<std::size_t>(level - 1)].height; }

  // Takes the base image's next row (width * 4 bytes) and hands the sink
  // every row of a level below that it completes, each level's in order.
  void Add(const std::uint8_t* row);

 private:
  struct Level {
    int width = 0, height = 0;
    int aboveWidth = 0, aboveHeight = 0;
    int next = 0;                      // rows given to the sink
    std::vector<std::uint8_t> pending;  // the even row above, awaiting its odd partner
    bool havePending = false;
    std::vector<std::uint8_t> row;
  };
  std::vector<Level> levels_;
  Sink sink_;
};

// The whole levels of MipRows at once.
std::vector<TextureImage> MipLevels(const TextureImage& base);

}  // namespace velmora
