#pragma once
// The values that the record stores for the two motion lists, 1 for the first
// entry: the dialog's item index + 1. Other values (0, or past the last) move
// nothing about that axis.

#include <cstdint>

namespace velmora {

// Field::Behavior: about which axis each molecule swings ("Type 1", "Type 2",
// "Random": half the molecules roll, half turn, drawn at their build).
enum class Behavior : std::int32_t { Roll = 1, Turn = 2, Random = 3 };

// Field::BackgroundMotion: about which axis the background sphere turns
// ("Turn", "Roll", "Pitch").
enum class BackgroundMotion : std::int32_t { Turn = 1, Roll = 2, Pitch = 3 };

}  // namespace velmora
