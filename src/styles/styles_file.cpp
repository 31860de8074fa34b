// LoadStyles and SaveStyles: the style table and the selection in the styles file,
// a headerless run of 656-byte records, record k being element k of the table.

#include <algorithm>
#include <utility>

#include "file_names.h"
#include "styles_file_error.h"
#include "styles_store.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxFileBytes = kStyleTableSize * kStyleRecordSize;

void WriteDirect(FileOutput& file, std::span<const std::uint8_t> bytes) { file.Write(bytes); }

// The same error, its text naming what was done to which file.
StylesFileError Naming(const std::system_error& error, const std::string& what, const std::filesystem::path& file) {
  const std::string name = Utf8FromPath(file);
  return StylesFileError(error.code(), what + " " + name, name);
}

}  // namespace

StylesStore::StylesStore(Engine& engine, OptionsDialogPort& dialog, FileWrite write, FileRead read)
    : engine_(engine),
      dialog_(dialog),
      write_(write ? std::move(write) : FileWrite(WriteDirect)),
      read_(read ? std::move(read) : FileRead(ReadFileStart)) {}

void StylesStore::LoadStyles() {
  const std::filesystem::path path = StylesFileToLoad();
  std::vector<std::uint8_t> bytes;
  {
    // A failed read leaves the flag false.
    const StylesReadyPause pause(state());
    // Read-only: a file the user may read but not write still loads. Records past the
    // table's 256 are never read.
    try {
      bytes = read_(path, kMaxFileBytes);
    } catch (const std::system_error& error) {
      table_read_ = false;
      throw Naming(error, "Could not read the styles from", path);
    }
  }
  LoadStylesFromBytes(bytes);
}

bool StylesStore::MaySaveStyles() const { return table_read_ || !SettingsFileExists(StylesFilePath()); }

void StylesStore::LoadStylesFromBytes(std::span<const std::uint8_t> bytes) {
  // The list refill below is not a user's choice.
  const StylesReadyPause pause(state());
  TakeRecords(bytes);
}

void StylesStore::TakeRecords(std::span<const std::uint8_t> bytes) {
  EngineState& s = state();
  table_read_ = true;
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
  const std::filesystem::path path = StylesFilePath();
  if (!MaySaveStyles())
    throw StylesFileError(MakeError(SettingsFileError::NotReadBefore),
                          "Could not save the styles to " + Utf8FromPath(path), Utf8FromPath(path));
  EngineState& s = state();
  StyleRecord& custom = s.StyleTable[0];
  if (s.SelectedStyle == 0) {
    CopyIntoCustom(s.CurrentSettings);
    custom.Set(Field::SelectedStyleIndex, 0);
  } else {
    custom.Set(Field::SelectedStyleIndex, static_cast<std::uint8_t>(s.SelectedStyle & 0xFF));
  }

  const std::size_t count = static_cast<std::size_t>(std::clamp(s.StyleCount, 0, kStyleTableSize));
  try {
    EnsureSettingsFolder(path);
    ReplaceFileWhole(path, [&](FileOutput& file) {
      for (std::size_t i = 0; i < count; ++i) write_(file, s.StyleTable[i].bytes());
    });
  } catch (const std::system_error& error) {
    throw Naming(error, "Could not save the styles to", path);
  }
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
