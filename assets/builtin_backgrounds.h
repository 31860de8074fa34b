#pragma once
#include <cstdint>
#include <span>
namespace velmora {
// The JPEG bytes of built-in background index 1..kBuiltInBackgroundCount (in
// the order of kBuiltInBackgroundNames); empty for any other index.
std::span<const std::uint8_t> BuiltInBackgroundJpeg(int index);
}
