// libFuzzer target: any bytes as the styles file. After the load the state must be
// sound and the style list that the session shows must match it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "options_view.h"
#include "session.h"
#include "styles_store.h"
#include "test_pictures.h"

namespace {

using namespace velmora;

class RecordingList : public StyleListView {
 public:
  void Clear() override { entries.clear(); }
  void Add(const std::string& text) override { entries.push_back(text); }
  void SetSelectedIndex(int index) override { selected = index; }
  int SelectedIndex() const override { return selected; }
  std::string Text() const override { return {}; }
  int Count() const override { return static_cast<int>(entries.size()); }

  std::vector<std::string> entries;
  int selected = -1;
};

class RecordingDialog : public OptionsView {
 public:
  StyleListView& StyleList() override { return list; }
  void SettingsToDialog(const StyleRecord&, bool) override {}
  void DialogToSettings(StyleRecord&) const override {}
  void ShowEnabled(const EnabledControls&) override {}
  std::optional<std::string> AskStyleName(const std::string&, const std::string&) override { return std::nullopt; }
  void ShowMessage(const std::string&, const std::string&) override {}
  void CloseDialog(DialogEnd) override {}
  RecordingList list;
};

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken after load: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const BuiltInPictures pictures = velmora::test::SolidPictures();
  Engine engine(pictures);
  StylesStore store(engine);
  store.LoadStylesFromBytes(std::span<const std::uint8_t>(data, size));
  Check(!engine.state().StylesReady, "StylesReady keeps its value");
  // A dialog made after the load shows the table.
  RecordingDialog dialog;
  Session session(engine, store);
  session.AttachOptions(&dialog);

  const EngineState& s = engine.state();
  Check(s.StyleCount >= 1 && s.StyleCount <= kStyleTableSize, "1 <= StyleCount <= 256");
  Check(s.SelectedStyle >= 0 && s.SelectedStyle < s.StyleCount, "0 <= SelectedStyle < StyleCount");
  Check(dialog.list.Count() == s.StyleCount, "one list entry per style");
  Check(dialog.list.entries.front() == "Custom", "entry 0 reads Custom");
  Check(dialog.list.selected == s.SelectedStyle, "the list shows the selection");

  const std::size_t whole = std::min<std::size_t>(size / kStyleRecordSize, kStyleTableSize);
  if (whole == 0) {
    Check(s.StyleCount == 1 && s.CurrentSettings.Int(Field::MoleculeCount) == 120, "no whole record gives the defaults");
    return 0;
  }
  Check(static_cast<std::size_t>(s.StyleCount) == whole, "every whole record, at most 256");
  for (std::size_t i = 0; i < whole; ++i)
    Check(std::equal(s.StyleTable[i].bytes().begin(), s.StyleTable[i].bytes().end(), data + i * kStyleRecordSize),
          "records are taken byte for byte");
  Check(s.CurrentSettings == s.StyleTable[static_cast<std::size_t>(s.SelectedStyle)], "the selection is current");
  return 0;
}
