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

namespace {

bool IsAsciiSpace(char c) { return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos; }

// The words of text with one space between them.
std::string SingleSpaced(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char c : text) {
    if (IsAsciiSpace(c)) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += c;
  }
  return out;
}

std::string AsWritten(std::string_view text) { return std::string(text); }
std::string SingleSpacedLower(std::string_view text) { return LowerAscii(SingleSpaced(text)); }

}  // namespace

StyleLookup ResolveStyle(const EngineState& state, std::string_view name) {
  const int count = std::clamp(state.StyleCount, 1, kStyleTableSize);
  auto styleName = [&state](int k) { return state.StyleTable[static_cast<std::size_t>(k)].Text(Field::StyleName); };
  // From the strictest likeness to the loosest; the first that finds a style wins.
  using Key = std::string (*)(std::string_view);
  for (const Key key : {&AsWritten, &LowerAscii, &SingleSpaced, &SingleSpacedLower}) {
    const std::string wanted = key(name);
    for (int k = 1; k < count; ++k)
      if (key(styleName(k)) == wanted) return StyleLookup{k, {}, 0};
    if (key("Custom") == wanted) return StyleLookup{0, {}, 0};
  }

  std::string known = "Custom";
  for (int k = 1; k < count; ++k) known += ", " + styleName(k);
  return StyleLookup{-1, "velmora: --style: no style named \"" + std::string(name) + "\"; allowed: " + known,
                     kUsageExitStatus};
}

std::optional<StyleLookup> ApplyRunSettings(const Overrides& overrides, EngineState& state) {
  std::optional<StyleLookup> warning;
  if (overrides.style) {
    StyleLookup lookup = ResolveStyle(state, *overrides.style);
    if (lookup.index >= 0) {
      state.CurrentSettings = state.StyleTable[static_cast<std::size_t>(lookup.index)];
    } else if (overrides.missingStyle == MissingStyle::Refuse) {
      return lookup;
    } else {
      lookup.message += "; drawing with the current settings instead";
      lookup.exitStatus = 0;
      warning = lookup;
    }
  }
  ApplyOverrides(overrides, state.CurrentSettings);
  return warning;
}

}  // namespace velmora
