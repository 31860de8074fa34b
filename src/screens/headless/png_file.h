#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// Writes an 8-bit RGB PNG from RGBA pixels, top row first (alpha dropped).
// Throws std::runtime_error with libpng's message.
void WritePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace velmora
