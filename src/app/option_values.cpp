#include "option_values.h"

#include <charconv>
#include <limits>

namespace velmora {

namespace {

std::string Range(std::int64_t min, std::int64_t max) { return std::to_string(min) + " to " + std::to_string(max); }

}  // namespace

std::optional<std::uint32_t> ParseHexColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return rgb;
}

std::optional<std::int64_t> ParseWhole(std::string_view text, bool& outOfRange) {
  if (text.starts_with("+")) text.remove_prefix(1);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  outOfRange = ec == std::errc::result_out_of_range;
  if (text.empty() || end != text.data() + text.size() || (ec != std::errc() && !outOfRange)) return std::nullopt;
  return n;
}

std::optional<PixelSize> ParseSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  bool tooLarge = false;
  const auto w = ParseWhole(text.substr(0, x), tooLarge);
  const auto h = ParseWhole(text.substr(x + 1), tooLarge);
  if (!w || !h || *w < 1 || *h < 1 || *w > kLargestSide || *h > kLargestSide) return std::nullopt;
  return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint64_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (id == 0 || id > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(id);
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

std::int64_t Least(const Option& o) {
  if (o.kind == OptionKind::Number) return Info(o.field).min;
  if (o.kind == OptionKind::Seed) return 0;
  return o.min;
}

std::int64_t Most(const Option& o) {
  if (o.kind == OptionKind::Number) return Info(o.field).max;
  if (o.kind == OptionKind::Seed) return std::numeric_limits<std::uint32_t>::max();
  return o.max;
}

std::string Range(const Option& o) { return Range(Least(o), Most(o)); }

std::string Allowed(const Option& o) {
  switch (o.kind) {
    case OptionKind::Number:
    case OptionKind::Whole:
    case OptionKind::Seed:
      return "a whole number from " + Range(o);
    case OptionKind::Choice:
      return "one of " + Joined(ChoiceNames(o.field), ", ");
    case OptionKind::Colour:
      return "a colour #RRGGBB (six hex digits)";
    case OptionKind::WindowId:
      return "a window id from 1 to 4294967295, decimal or 0x hex";
    case OptionKind::Style:
      return "the name of a style from the options dialog";
    case OptionKind::File:
      return "a file name";
    case OptionKind::Size:
      return "WIDTHxHEIGHT, each " + Range(1, kLargestSide);
    default:
      return "no value";
  }
}

}  // namespace velmora
