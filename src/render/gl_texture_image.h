#pragma once
// A picture made ready for a GL texture (no GL calls here): enlarged to the
// next power of two in each dimension, at most maxSize, and stored bottom row
// first, so that the picture's top row lands at t = 1.

#include <cstdint>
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

// Resamples bilinearly between pixel centres; a side already a power of two is
// copied unchanged. An empty picture gives an empty image.
TextureImage PrepareTextureImage(const Picture& picture, int maxSize);

// The mip-map levels below base, each half the size of the one above (a side
// of 1 stays 1) down to 1 x 1. A texel is the mean of the 2 x 2 (or 2 x 1)
// texels it covers, each pair across rounded half up and then the two rows:
// the texels Mesa's software renderer makes with glGenerateMipmap, which on
// that renderer costs more than the rest of the first frame.
std::vector<TextureImage> MipLevels(const TextureImage& base);

}  // namespace velmora
