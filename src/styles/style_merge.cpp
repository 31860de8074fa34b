#include "style_merge.h"

#include <algorithm>
#include <span>

#include "custom_style.h"
#include "engine_state.h"
#include "record_fields.h"

namespace velmora {

namespace {

using Records = std::span<const StyleRecord>;

std::size_t SelectionAt() { return Info(Field::SelectedStyleIndex).offset; }

Records Named(const std::vector<StyleRecord>& table) { return table.empty() ? Records() : Records(table).subspan(1); }

// The selected named style; nothing while "Custom" is selected.
const StyleRecord* Picked(const std::vector<StyleRecord>& table) {
  if (table.empty()) return nullptr;
  const std::size_t index = table[0].Byte(SelectionAt());
  return index > 0 && index < table.size() ? &table[index] : nullptr;
}

bool SamePick(const StyleRecord* a, const StyleRecord* b) { return a == nullptr ? b == nullptr : b && *a == *b; }

// "Custom"'s settings: everything but the selection.
bool SameSettings(StyleRecord a, StyleRecord b) {
  a.SetByte(SelectionAt(), 0);
  b.SetByte(SelectionAt(), 0);
  return a == b;
}

// The records of from that minus lacks, counted with repeats, in from's order.
std::vector<StyleRecord> Missing(Records from, Records minus) {
  std::vector<bool> matched(minus.size(), false);
  std::vector<StyleRecord> missing;
  for (const StyleRecord& record : from) {
    std::size_t j = 0;
    while (j < minus.size() && (matched[j] || minus[j] != record)) ++j;
    if (j < minus.size())
      matched[j] = true;
    else
      missing.push_back(record);
  }
  return missing;
}

}  // namespace

std::optional<std::vector<StyleRecord>> MergeStyleTables(const std::vector<StyleRecord>& base,
                                                         const std::vector<StyleRecord>& ours,
                                                         const std::vector<StyleRecord>& theirs) {
  std::vector<StyleRecord> merged{StyleRecord()};
  const Records theirNamed = Named(theirs);
  merged.insert(merged.end(), theirNamed.begin(), theirNamed.end());
  for (const StyleRecord& deleted : Missing(Named(base), Named(ours))) {
    const auto at = std::find(merged.begin() + 1, merged.end(), deleted);
    if (at != merged.end()) merged.erase(at);
  }
  const std::vector<StyleRecord> added = Missing(Named(ours), Named(base));
  if (merged.size() + added.size() > static_cast<std::size_t>(kStyleTableSize)) return std::nullopt;
  merged.insert(merged.end(), added.begin(), added.end());

  const bool ourCustom = theirs.empty() || !SameSettings(ours.at(0), base.at(0));
  StyleRecord custom = ourCustom ? ours.at(0) : theirs[0];
  // Settings changed under "Custom" put "Custom" in force again, as a choice would.
  const bool ourPick = theirs.empty() || !SamePick(Picked(ours), Picked(base)) || (ourCustom && !Picked(ours));
  const StyleRecord* pick = ourPick ? Picked(ours) : Picked(theirs);
  std::size_t selected = 0;
  if (pick) {
    const auto at = std::find(merged.begin() + 1, merged.end(), *pick);
    if (at != merged.end()) {
      selected = static_cast<std::size_t>(at - merged.begin());
    } else {
      custom = AsCustom(*pick, custom);
    }
  }
  custom.SetByte(SelectionAt(), static_cast<std::uint8_t>(selected));
  merged[0] = custom;
  return merged;
}

}  // namespace velmora
