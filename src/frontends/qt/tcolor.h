#pragma once
// Windows TColor values (0x00BBGGRR) as the record keeps them, and Qt colours.

#include <QColor>
#include <cstdint>

namespace velmora {

inline QColor ToQColor(std::uint32_t tcolor) {
  return QColor(static_cast<int>(tcolor & 0xFF), static_cast<int>((tcolor >> 8) & 0xFF),
                static_cast<int>((tcolor >> 16) & 0xFF));
}

inline std::uint32_t ToTColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
         static_cast<std::uint32_t>(color.blue()) << 16;
}

}  // namespace velmora
