#pragma once
// Settings given on the command line for one run: they change CurrentSettings
// of that run only and are never written to the styles file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_state.h"
#include "record_fields.h"
#include "style_record.h"

namespace velmora {

// Exit status for a command line that cannot be used.
constexpr int kUsageExitStatus = 2;

struct FieldOverride {
  Field field;
  std::int64_t value;
  friend bool operator==(const FieldOverride&, const FieldOverride&) = default;
};

// What a --style NAME that names no style does to the run.
enum class MissingStyle {
  Refuse,  // the run stops with the lookup error
  Warn,    // the lookup error is a warning; the run goes on without the style
};

struct Overrides {
  // In command-line order; a later value for the same field wins.
  std::vector<FieldOverride> fields;
  // --style NAME: the named style is made current before the fields are applied.
  std::optional<std::string> style;
  MissingStyle missingStyle = MissingStyle::Refuse;
};

// Changes exactly the fields named in overrides.fields; everything else,
// padding and reserved bytes included, stays as it was. overrides.style is
// not looked at here (see ApplyRunSettings).
void ApplyOverrides(const Overrides& overrides, StyleRecord& record);

struct StyleLookup {
  int index = -1;         // element of StyleTable, 0 for "Custom"; -1 on error
  std::string message;    // the error message when index is -1
  int exitStatus = 0;     // kUsageExitStatus when index is -1
};

// ASCII letters in lower case, the rest as it stands: names on the command
// line match the lists' entries ignoring case.
std::string LowerAscii(std::string_view text);

// Finds a style by the name the style list shows: the named styles
// (elements 1..StyleCount-1, first match in list order), then "Custom" for
// element 0; then the same again ignoring letter case, then ignoring how much
// whitespace of which kind stands between words and around them (hosts
// reflow a long command line inside quotes: "Big\t   green" is "Big green"),
// then ignoring both.
StyleLookup ResolveStyle(const EngineState& state, std::string_view name);

// Puts the run's settings into CurrentSettings: the whole record of
// --style NAME when given, then the field overrides. SelectedStyle, the
// style table and the file are left alone, so nothing of it is kept after
// the run unless the caller saves CurrentSettings. Returns the lookup error,
// if any: with MissingStyle::Refuse nothing has changed then; with
// MissingStyle::Warn it is a warning (exitStatus 0) and the field overrides
// were applied to CurrentSettings as it stood.
std::optional<StyleLookup> ApplyRunSettings(const Overrides& overrides, EngineState& state);

}  // namespace velmora
