#include "mode_choice.h"

#include <cctype>
#include <charconv>

namespace velmora {

namespace {

std::int64_t DecimalOrZero(const std::string& text) {
  std::int64_t value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  return error == std::errc() && end == last ? value : 0;
}

}  // namespace

ModeChoice ChooseMode(std::span<const std::string> args) {
  if (args.empty()) return {RunMode::Configuration, 0};
  const std::string& first = args[0];
  const char key = first.size() >= 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(first[1]))) : '\0';
  if (key == 'C') return {RunMode::Configuration, 0};
  if (args.size() == 1) return {RunMode::Saver, 0};
  if (key == 'A') return {RunMode::PasswordChange, DecimalOrZero(args[1])};
  if (key == 'P') return {RunMode::Preview, DecimalOrZero(args[1])};
  return {RunMode::Saver, 0};
}

}  // namespace velmora
