// LoadStyles and SaveStyles: the style table and the selection in the styles file,
// a headerless run of 656-byte records, record k being element k of the table.

#include <algorithm>
#include <utility>

#include "custom_style.h"
#include "file_names.h"
#include "style_merge.h"
#include "styles_file_error.h"
#include "styles_store.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxFileBytes = kStyleTableSize * kStyleRecordSize;
// A save carries the records past the table's over as they are, up to this many
// bytes of file in all; a larger file is refused rather than cut.
constexpr std::size_t kMaxCarriedFileBytes = 64 * kMaxFileBytes;
// Saves that find the file changed under them by another writer before giving up.
constexpr int kSaveAttempts = 3;

void WriteDirect(FileOutput& file, std::span<const std::uint8_t> bytes) { file.Write(bytes); }

// The same error, its text naming what was done to which file, and the link
// that was refused when it is not that file.
StylesFileError Naming(const std::system_error& error, const std::string& what, const std::filesystem::path& file) {
  const std::string name = Utf8FromPath(file);
  std::string text = what + " " + name;
  if (const auto* refused = dynamic_cast<const RefusedLinkError*>(&error); refused && refused->link() != file)
    text += ": " + Utf8FromPath(refused->link());
  return StylesFileError(error.code(), text, name);
}

// The part of a file that a load reads: the table's records and what follows them.
std::span<const std::uint8_t> Head(std::span<const std::uint8_t> bytes) {
  return bytes.first(std::min(bytes.size(), kMaxFileBytes));
}

// The whole records past the table's 256, which a save keeps after its own.
std::span<const std::uint8_t> RecordsPastTable(std::span<const std::uint8_t> bytes) {
  if (bytes.size() <= kMaxFileBytes) return {};
  const std::span<const std::uint8_t> past = bytes.subspan(kMaxFileBytes);
  return past.first(past.size() / kStyleRecordSize * kStyleRecordSize);
}

bool Same(std::span<const std::uint8_t> a, const std::optional<std::vector<std::uint8_t>>& b) {
  return b && std::equal(a.begin(), a.end(), b->begin(), b->end());
}

// The file's whole records, the first 256 at most.
std::vector<StyleRecord> RecordsOf(std::span<const std::uint8_t> bytes) {
  const std::size_t count = std::min<std::size_t>(bytes.size() / kStyleRecordSize, kStyleTableSize);
  std::vector<StyleRecord> records(count);
  for (std::size_t i = 0; i < count; ++i)
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kStyleRecordSize), kStyleRecordSize,
                records[i].bytes().begin());
  return records;
}

std::vector<std::uint8_t> BytesOf(const std::vector<StyleRecord>& records) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * kStyleRecordSize);
  for (const StyleRecord& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
  return bytes;
}

}  // namespace

StylesStore::StylesStore(Engine& engine, FileWrite write, FileRead read)
    : engine_(engine),
      write_(write ? std::move(write) : FileWrite(WriteDirect)),
      read_(read ? std::move(read) : FileRead(ReadFileStart)) {}

void StylesStore::LoadStyles() {
  const std::filesystem::path path = StylesFileToLoad();
  std::vector<std::uint8_t> bytes;
  {
    // A failed read leaves the flag false.
    const StylesReadyPause pause(state());
    // Read-only: a file the user may read but not write still loads. Records past the
    // table's 256 are read only by a save, which keeps them.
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
  {
    // The list refill below is not a user's choice.
    const StylesReadyPause pause(state());
    TakeRecords(bytes);
  }
  const std::span<const std::uint8_t> head = Head(bytes);
  Remember(std::vector<std::uint8_t>(head.begin(), head.end()));
}

void StylesStore::Remember(std::optional<std::vector<std::uint8_t>> file) {
  file_seen_ = std::move(file);
  table_seen_ = TableToSave();
}

std::optional<std::vector<std::uint8_t>> StylesStore::FileNow() const {
  const std::filesystem::path path = StylesFileToLoad();
  if (!SettingsFileExists(path)) return std::nullopt;
  std::vector<std::uint8_t> bytes = read_(path, kMaxCarriedFileBytes + 1);
  if (bytes.size() > kMaxCarriedFileBytes) throw std::system_error(MakeError(SettingsFileError::TooManyRecords));
  return bytes;
}

bool StylesStore::HasChangesToSave() const { return table_read_ && TableToSave() != table_seen_; }

bool StylesStore::SaveChangedStyles() {
  if (!HasChangesToSave()) return false;
  SaveStyles();
  return true;
}

void StylesStore::TakeRecords(std::span<const std::uint8_t> bytes) {
  EngineState& s = state();
  table_read_ = true;
  // Whole records only; a shorter tail is ignored and is gone after the next save.
  const std::vector<StyleRecord> records = RecordsOf(bytes);
  if (records.empty()) {
    StartWithoutFile();
    return;
  }
  std::copy(records.begin(), records.end(), s.StyleTable.begin());
  s.StyleCount = static_cast<std::int32_t>(records.size());
  s.SelectedStyle = s.StyleTable[0].Int(Field::SelectedStyleIndex);
  // A selection beyond the file's styles names no style: "Custom" it is.
  if (s.SelectedStyle >= s.StyleCount) s.SelectedStyle = 0;
  s.CurrentSettings = s.StyleTable[static_cast<std::size_t>(s.SelectedStyle)];
}

StyleRecord StylesStore::CustomToSave() const {
  const EngineState& s = engine_.state();
  StyleRecord custom = s.StyleTable[0];
  if (s.SelectedStyle == 0) {
    custom = AsCustom(s.CurrentSettings, custom);
    custom.Set(Field::SelectedStyleIndex, 0);
  } else {
    custom.Set(Field::SelectedStyleIndex, static_cast<std::uint8_t>(s.SelectedStyle & 0xFF));
  }
  return custom;
}

std::vector<StyleRecord> StylesStore::TableToSave() const {
  const EngineState& s = engine_.state();
  const auto count = static_cast<std::ptrdiff_t>(std::clamp(s.StyleCount, 0, kStyleTableSize));
  std::vector<StyleRecord> table(s.StyleTable.begin(), s.StyleTable.begin() + count);
  if (!table.empty()) table[0] = CustomToSave();
  return table;
}

void StylesStore::SaveStyles() {
  const std::filesystem::path path = StylesFilePath();
  if (!MaySaveStyles())
    throw StylesFileError(MakeError(SettingsFileError::NotReadBefore),
                          "Could not save the styles to " + Utf8FromPath(path), Utf8FromPath(path));
  EngineState& s = state();
  if (s.StyleCount > 0) s.StyleTable[0] = CustomToSave();

  const std::vector<StyleRecord> own = TableToSave();
  std::vector<StyleRecord> table;
  std::vector<std::uint8_t> written;
  bool merged = false;
  try {
    // Velmora's saves of the file take turns from the read to the rename; one of
    // a program that takes no lock is still seen just before the rename, and the
    // save starts again from its file.
    for (int attempt = 1;; ++attempt) {
      EnsureSettingsFolder(path);
      const SaveLock lock(path);
      const std::optional<std::vector<std::uint8_t>> now = FileNow();
      table = own;
      // A file that is gone holds nothing to keep: the table is written as it is.
      merged = now && !Same(Head(*now), file_seen_);
      if (merged) {
        // Defaults shown after a failed load have nothing to merge with.
        if (!table_read_) throw std::system_error(MakeError(SettingsFileError::NotReadBefore));
        std::optional<std::vector<StyleRecord>> both = MergeStyleTables(table_seen_, own, RecordsOf(*now));
        if (!both) throw std::system_error(MakeError(SettingsFileError::StyleListFull));
        table = std::move(*both);
      }
      written = BytesOf(table);
      const std::span<const std::uint8_t> carried = now ? RecordsPastTable(*now) : std::span<const std::uint8_t>();
      written.insert(written.end(), carried.begin(), carried.end());
      // The file may hold the result already: it is left as it is.
      if (merged && written == *now) break;
      const auto fill = [&](FileOutput& file) {
        for (const StyleRecord& record : table) write_(file, record.bytes());
        if (!carried.empty()) write_(file, carried);
      };
      Replacement replacement;
      replacement.stillCurrent = [&] { return FileNow() == now; };
      if (ReplaceFileWhole(path, fill, replacement)) break;
      if (attempt == kSaveAttempts) throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy));
    }
  } catch (const std::system_error& error) {
    throw Naming(error, "Could not save the styles to", path);
  }
  // Records carried past a table of fewer than 256 are the table's once the file
  // is read again: the store takes them in now, as a load would.
  const std::vector<StyleRecord> inFile = RecordsOf(written);
  if (merged || inFile.size() != table.size()) TakeMerged(inFile);
  const std::span<const std::uint8_t> head = Head(written);
  Remember(std::vector<std::uint8_t>(head.begin(), head.end()));
}

void StylesStore::TakeMerged(const std::vector<StyleRecord>& table) {
  EngineState& s = state();
  std::copy(table.begin(), table.end(), s.StyleTable.begin());
  s.StyleCount = static_cast<std::int32_t>(table.size());
  s.SelectedStyle = table[0].Int(Field::SelectedStyleIndex);
  s.CurrentSettings = s.StyleTable[static_cast<std::size_t>(s.SelectedStyle)];
}

void StylesStore::CopyIntoCustom(const StyleRecord& record) {
  state().StyleTable[0] = AsCustom(record, state().StyleTable[0]);
}

}  // namespace velmora
