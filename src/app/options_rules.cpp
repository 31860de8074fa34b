#include "options_rules.h"

#include <algorithm>

namespace velmora {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

EnabledControls EnabledFor(bool randomRadius, bool useCustomImage) {
  return {!randomRadius, !useCustomImage, useCustomImage};
}

bool ChangeMarksCustom(Field field) { return field != Field::UseCustomImage && field != Field::PreviewOnStyleChange; }

int ListChoice(std::span<const std::string_view> items, std::string_view typed, int lastChoice) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (SameIgnoringCase(items[i], typed)) return static_cast<int>(i);
  return lastChoice;
}

}  // namespace velmora
