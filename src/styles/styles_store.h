#pragma once
// The styles store: the style table and its file. It shows nothing: what the
// user sees of the table is the session's. All its operations run on the
// user-interface thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine.h"
#include "settings_folder.h"

namespace velmora {

inline constexpr const char* kCustomStyleText = "Custom";

class StylesStore {
 public:
  // How SaveStyles puts bytes into the new styles file; tests pass a device that
  // fails part-way.
  using FileWrite = std::function<void(FileOutput& file, std::span<const std::uint8_t> bytes)>;

  // How LoadStyles reads up to maxBytes from the start of the styles file; tests
  // pass a file that fails part-way.
  using FileRead = std::function<std::vector<std::uint8_t>(const std::filesystem::path& file, std::size_t maxBytes)>;

  explicit StylesStore(Engine& engine, FileWrite write = {}, FileRead read = {});

  // The styles file (styles_file.cpp). Failures throw std::system_error whose text
  // names the file and ends in the system's error text ("Could not save the styles
  // to <path>: Permission denied").
  void LoadStyles();
  // Refuses (std::system_error) while the table came neither from the file nor
  // from the first-run defaults, that is after a failed load, as long as a file
  // exists: writing then would replace styles that were never read.
  // A file that another process saved since this store last read or wrote it is
  // read again and this process's own changes are put onto it (MergeStyleTables);
  // the store then holds the table written, as a load of it would give. Whole
  // records past the table's 256 are written back after the table's, byte for
  // byte (a file too large to carry them is refused). Saves of Velmora
  // processes take turns (SaveLock) from the read of the file to the rename.
  void SaveStyles();
  // True when this process changed the styles, the selection or the settings in
  // force since the styles were loaded (or the defaults taken) or last saved.
  bool HasChangesToSave() const;
  // SaveStyles when HasChangesToSave, and true; otherwise the file is left as it
  // is, not even opened.
  bool SaveChangedStyles();
  // False after a failed load while the styles file exists: SaveStyles would refuse.
  bool MaySaveStyles() const;
  // LoadStyles from the file's bytes: whole 656-byte records, the first 256 at most;
  // the rest stays in the file for SaveStyles to keep.
  // Bytes without a whole record count as no file: the first-run defaults.
  void LoadStylesFromBytes(std::span<const std::uint8_t> bytes);

  // The first run: defaults, "Custom" alone and selected, the preview box ticked.
  void StartWithoutFile();
  // After settings changed for this run alone (a host run's command line): they
  // are no change to save.
  void KeepRunSettingsUnsaved();
  // After a failed start, before the options dialog opens on it: when the file
  // could not be read, the first-run defaults for this run alone (SaveStyles
  // keeps refusing while the file exists); true then. False after a failed
  // build, whose loaded settings stay.
  bool TakeDefaultsAfterFailedLoad();

  // The table's own changes (style_table.cpp); the file follows at the next save.
  // Appends CurrentSettings under the name, cut to the record's 255 bytes.
  void AddStyle(const std::string& name);
  // Removes named style k (1..StyleCount-1); the later ones move down, in order.
  void RemoveStyle(int k);
  // Copies a whole record into element 0, which keeps its own PreviewOnStyleChange.
  void CopyIntoCustom(const StyleRecord& record);

 private:
  EngineState& state() { return engine_.state(); }
  void TakeRecords(std::span<const std::uint8_t> bytes);
  // Element 0 as SaveStyles writes it: the selection in its byte, and the settings
  // in force while "Custom" is selected.
  StyleRecord CustomToSave() const;
  // Elements 0 to StyleCount-1 as SaveStyles writes them.
  std::vector<StyleRecord> TableToSave() const;
  // What the styles file holds now; nothing when there is none.
  std::optional<std::vector<std::uint8_t>> FileNow() const;
  // The table as written after a merge, with the selection it holds.
  void TakeMerged(const std::vector<StyleRecord>& table);
  // After a load or a save: the file as it is and the table that stands for it.
  void Remember(std::optional<std::vector<std::uint8_t>> file);

  Engine& engine_;
  FileWrite write_;
  FileRead read_;
  // The table holds what the file held, or the first-run defaults.
  bool table_read_ = false;
  // The styles file as this store last read or wrote it (nothing: there was none),
  // and the table a save would have written then: own changes are measured
  // against it, and another process's against the file.
  std::optional<std::vector<std::uint8_t>> file_seen_;
  std::vector<StyleRecord> table_seen_;
};

}  // namespace velmora
