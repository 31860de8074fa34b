#include "settings_overrides.h"

#include <algorithm>
#include <cctype>

namespace velmora {

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void ApplyOverrides(const Overrides& overrides, StyleRecord& record) {
  for (const FieldOverride& o : overrides.fields) record.Set(o.field, o.value);
}

StyleLookup ResolveStyle(const EngineState& state, std::string_view name) {
  const int count = std::clamp(state.StyleCount, 1, kStyleTableSize);
  auto found = [](int index) { return StyleLookup{index, {}, 0}; };
  auto styleName = [&state](int k) { return state.StyleTable[static_cast<std::size_t>(k)].Text(Field::StyleName); };
  for (int k = 1; k < count; ++k)
    if (styleName(k) == name) return found(k);
  if (name == "Custom") return found(0);
  const std::string wanted = LowerAscii(name);
  for (int k = 1; k < count; ++k)
    if (LowerAscii(styleName(k)) == wanted) return found(k);
  if (wanted == "custom") return found(0);

  std::string known = "Custom";
  for (int k = 1; k < count; ++k) known += ", " + styleName(k);
  return StyleLookup{-1, "velmora: --style: no style named \"" + std::string(name) + "\"; allowed: " + known,
                     kUsageExitStatus};
}

std::optional<StyleLookup> ApplyRunSettings(const Overrides& overrides, EngineState& state) {
  if (overrides.style) {
    const StyleLookup lookup = ResolveStyle(state, *overrides.style);
    if (lookup.index < 0) return lookup;
    state.CurrentSettings = state.StyleTable[static_cast<std::size_t>(lookup.index)];
  }
  ApplyOverrides(overrides, state.CurrentSettings);
  return std::nullopt;
}

}  // namespace velmora
