#pragma once
// Points, sizes and areas of the screen as the operating system reports them
// and the saver's policy takes them, in pixels.

#include <cstdint>

namespace velmora {

struct CursorPoint {
  std::int32_t x = 0;  // screen pixels
  std::int32_t y = 0;
  friend bool operator==(const CursorPoint&, const CursorPoint&) = default;
};

struct WindowSize {
  int width = 0;  // pixels
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// A monitor's area: left and top in screen pixels, then its size.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

}  // namespace velmora
