#pragma once

#include <cstdint>

namespace velmora {

// Red, green, blue, alpha; 1.0 is full intensity. Light colours may exceed 1.
struct Color4 {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color4&, const Color4&) = default;
};

// A colour as the settings record keeps it, 0x00BBGGRR (a Win32 COLORREF's
// layout): each byte divided by 255, alpha 1.
inline Color4 ColorFromBgr(std::uint32_t c) {
  return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>((c >> 16) & 0xFF) / 255.0f, 1.0f};
}

}  // namespace velmora
