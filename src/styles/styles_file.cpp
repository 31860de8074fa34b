// LoadStyles and SaveStyles: the style table and the selection in the styles file,
// a headerless run of 656-byte records, record k being element k of the table.

#include <algorithm>
#include <utility>

#include "styles_store.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxFileBytes = kStyleTableSize * kStyleRecordSize;

void WriteDirect(FileOutput& file, std::span<const std::uint8_t> bytes) { file.Write(bytes); }

}  // namespace

StylesStore::StylesStore(Engine& engine, OptionsDialogPort& dialog, FileWrite write)
    : engine_(engine), dialog_(dialog), write_(write ? std::move(write) : FileWrite(WriteDirect)) {}

void StylesStore::LoadStyles() {
  const bool ready = state().StylesReady;
  // A failed read leaves the flag false.
  state().StylesReady = false;
  // Read-only: a file the user may read but not write still loads. Records past the
  // table's 256 are never read.
  const std::vector<std::uint8_t> bytes = ReadFileStart(StylesFileToLoad(), kMaxFileBytes);
  state().StylesReady = ready;
  LoadStylesFromBytes(bytes);
}

void StylesStore::LoadStylesFromBytes(std::span<const std::uint8_t> bytes) {
  const bool ready = state().StylesReady;
  // The list refill below is not a user's choice.
  state().StylesReady = false;
  TakeRecords(bytes);
  state().StylesReady = ready;
}

void StylesStore::TakeRecords(std::span<const std::uint8_t> bytes) {
  EngineState& s = state();
  // Whole records only; a shorter tail is ignored and is gone after the next save.
  const std::size_t records = std::min<std::size_t>(bytes.size() / kStyleRecordSize, kStyleTableSize);
  if (records == 0) {
    StartWithoutFile();
    return;
  }
  for (std::size_t i = 0; i < records; ++i) {
    StyleRecord::Bytes& element = s.StyleTable[i].bytes();
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kStyleRecordSize), kStyleRecordSize, element.begin());
  }
  s.StyleCount = static_cast<std::int32_t>(records);
  FillStyleList();
  s.SelectedStyle = s.StyleTable[0].Int(Field::SelectedStyleIndex);
  // A selection beyond the file's styles names no style: "Custom" it is.
  if (s.SelectedStyle >= s.StyleCount) s.SelectedStyle = 0;
  dialog_.StyleList().SetSelectedIndex(s.SelectedStyle);
  s.CurrentSettings = s.StyleTable[static_cast<std::size_t>(s.SelectedStyle)];
}

void StylesStore::SaveStyles() {
  EngineState& s = state();
  StyleRecord& custom = s.StyleTable[0];
  if (s.SelectedStyle == 0) {
    CopyIntoCustom(s.CurrentSettings);
    custom.Set(Field::SelectedStyleIndex, 0);
  } else {
    custom.Set(Field::SelectedStyleIndex, static_cast<std::uint8_t>(s.SelectedStyle & 0xFF));
  }

  const std::filesystem::path path = StylesFilePath();
  EnsureSettingsFolder(path);
  const std::size_t count = static_cast<std::size_t>(std::clamp(s.StyleCount, 0, kStyleTableSize));
  ReplaceFileWhole(path, [&](FileOutput& file) {
    for (std::size_t i = 0; i < count; ++i) write_(file, s.StyleTable[i].bytes());
  });
}

void StylesStore::CopyIntoCustom(const StyleRecord& record) {
  StyleRecord& custom = state().StyleTable[0];
  // The flag's byte as it stands: it belongs to element 0 alone.
  const std::size_t at = Info(Field::PreviewOnStyleChange).offset;
  const std::uint8_t preview = custom.Byte(at);
  custom = record;
  custom.SetByte(at, preview);
}

}  // namespace velmora
