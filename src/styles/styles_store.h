#pragma once
// The styles store: the style table, its file and the style list of the options
// dialog. All its operations run on the user-interface thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine.h"
#include "options_dialog_port.h"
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

  StylesStore(Engine& engine, OptionsDialogPort& dialog, FileWrite write = {}, FileRead read = {});

  // The styles file (styles_file.cpp). Failures throw std::system_error whose text
  // names the file and ends in the system's error text ("Could not save the styles
  // to <path>: Permission denied").
  void LoadStyles();
  // Refuses (std::system_error) while the table came neither from the file nor
  // from the first-run defaults, that is after a failed load, as long as a file
  // exists: writing then would replace styles that were never read.
  void SaveStyles();
  // False after a failed load while the styles file exists: SaveStyles would refuse.
  bool MaySaveStyles() const;
  // LoadStyles from the file's bytes: whole 656-byte records, the first 256 at most.
  // Bytes without a whole record count as no file: the first-run defaults.
  void LoadStylesFromBytes(std::span<const std::uint8_t> bytes);

  // The style list (style_list.cpp).
  void FillStyleList();
  void SaveCurrentAsStyle();
  void SelectStyle();
  void DeleteStyle();
  void MarkCustom();
  void RebuildPreview();
  // Apply's sequence, also RebuildPreview's: the timer off, the scene rebuilt
  // from the dialog's controls (Engine::RebuildScene), the styles file written,
  // the timer on again. A failed write leaves the timer off.
  void RebuildSceneAndSaveStyles();
  // previewOnStyleChangeCheckBox changed: its state goes into element 0's PreviewOnStyleChange at once.
  void PreviewOnStyleChangeToggled(bool ticked);

  // Runs once the settings are loaded, before anything is built from them, to change
  // them for this run alone; false stops the start there.
  using SettingsAdjustment = std::function<bool()>;

  // The engine start sequence (engine_start.cpp): the settings from the styles file or
  // the defaults, then the dialog's controls, the light and the scene. An error ends
  // it with StylesReady false and passes on; so does a refusing adjustment.
  void InitEngine(const SettingsAdjustment& adjust = {});
  // After a failed InitEngine, before the options dialog opens on it: when the
  // file could not be read the dialog shows the first-run defaults and "Custom"
  // (SaveStyles keeps refusing while the file exists); after a failed build it
  // already shows the loaded settings.
  void ShowAfterFailedStart();

 private:
  EngineState& state() { return engine_.state(); }
  // The first run: defaults, "Custom" alone and selected, the preview box ticked.
  void StartWithoutFile();
  void TakeRecords(std::span<const std::uint8_t> bytes);
  // Copies a whole record into element 0, which keeps its own PreviewOnStyleChange.
  void CopyIntoCustom(const StyleRecord& record);
  // The entry the list names: its selected index, or the entry whose text was typed;
  // -1 when it names none.
  int ChosenEntry();
  std::string EntryText(int index) const;

  Engine& engine_;
  OptionsDialogPort& dialog_;
  FileWrite write_;
  FileRead read_;
  // The table holds what the file held, or the first-run defaults.
  bool table_read_ = false;
};

}  // namespace velmora
