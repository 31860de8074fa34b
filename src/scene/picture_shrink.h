#pragma once
// Shared by the decoders: how far a picture larger than the texture it becomes
// is thinned out while it is decoded.

#include <algorithm>
#include <cstdint>

#include "picture.h"

namespace velmora {

// Every step-th pixel in each direction keeps both sides at most maxSide.
inline int ShrinkStep(int width, int height, int maxSide) {
  const int side = std::max(width, height);
  const int limit = std::max(maxSide, 1);
  return (side + limit - 1) / limit;
}

// Number of pixels kept of a side of n pixels.
inline int ShrunkSide(int n, int step) { return (n + step - 1) / step; }

// Keeps every step-th pixel of every step-th row, starting at the top left.
// A step of 1 gives the picture back as it is, not a copy of it.
inline Picture Shrink(Picture picture, int step) {
  if (step <= 1) return picture;
  Picture out;
  out.width = ShrunkSide(picture.width, step);
  out.height = ShrunkSide(picture.height, step);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* src =
        picture.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(step) * picture.width * 4;
    std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
    for (int x = 0; x < out.width; ++x)
      std::copy_n(src + static_cast<std::size_t>(x) * static_cast<std::size_t>(step) * 4, 4, dst + x * 4);
  }
  return out;
}

}  // namespace velmora
