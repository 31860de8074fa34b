#pragma once
// The values options take, read from the command line, and how the messages
// name what an option accepts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "command_line.h"
#include "option_table.h"

namespace velmora {

// #RRGGBB or RRGGBB.
std::optional<std::uint32_t> ParseHexColour(std::string_view text);
// A decimal whole number with an optional "+"; nothing when the text is no
// number, outOfRange set when it is one too large for 64 bits.
std::optional<std::int64_t> ParseWhole(std::string_view text, bool& outOfRange);
// WIDTHxHEIGHT, each 1 to kLargestSide.
std::optional<PixelSize> ParseSize(std::string_view text);

std::string Quoted(std::string_view text);
// The smallest and largest whole number a numeric option takes.
std::int64_t Least(const Option& o);
std::int64_t Most(const Option& o);
// "1 to 10".
std::string Range(const Option& o);
// What the option accepts, for the messages.
std::string Allowed(const Option& o);

}  // namespace velmora
