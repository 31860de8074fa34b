// The style table's own changes: the first-run table, styles added and removed.

#include "styles_store.h"

namespace velmora {

void StylesStore::StartWithoutFile() {
  EngineState& s = state();
  table_read_ = true;
  engine_.SetDefaultSettings();
  s.SelectedStyle = 0;
  // "Update preview when style is changed" starts ticked; element 0 holds the box.
  s.StyleTable[0].Set(Field::PreviewOnStyleChange, 1);
  Remember(std::nullopt);
}

void StylesStore::KeepRunSettingsUnsaved() { table_seen_ = TableToSave(); }

bool StylesStore::TakeDefaultsAfterFailedLoad() {
  if (table_read_) return false;
  StartWithoutFile();
  // The defaults are this run's alone: the unread file must not be replaced by them.
  table_read_ = false;
  return true;
}

void StylesStore::AddStyle(const std::string& name) {
  EngineState& s = state();
  if (s.StyleCount >= kStyleTableSize) return;
  StyleRecord& added = s.StyleTable[static_cast<std::size_t>(s.StyleCount)];
  added = s.CurrentSettings;
  added.SetText(Field::StyleName, name);  // cut to 255 characters
  ++s.StyleCount;
}

void StylesStore::RemoveStyle(int k) {
  EngineState& s = state();
  if (k < 1 || k >= s.StyleCount) return;
  for (int i = k; i <= s.StyleCount - 2; ++i)
    s.StyleTable[static_cast<std::size_t>(i)] = s.StyleTable[static_cast<std::size_t>(i + 1)];
  --s.StyleCount;
}

}  // namespace velmora
