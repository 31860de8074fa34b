#include "options_rules.h"

#include "settings_overrides.h"

namespace velmora {

EnabledControls EnabledFor(bool randomRadius, bool useCustomImage) {
  return {!randomRadius, !useCustomImage, useCustomImage};
}

bool ChangesEnabling(Field field) { return field == Field::RandomRadius || field == Field::UseCustomImage; }

bool ChangeMarksCustom(Field field) { return field != Field::UseCustomImage && field != Field::PreviewOnStyleChange; }

int ListChoice(std::span<const std::string_view> items, std::string_view typed, int lastChoice) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (LowerAscii(items[i]) == LowerAscii(typed)) return static_cast<int>(i);
  return lastChoice;
}

}  // namespace velmora
