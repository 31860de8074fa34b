#include "add_to_xscreensaver.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>

#include "settings_folder.h"
#include "xscreensaver_list.h"

namespace velmora {

namespace {

// Far more than any list of display modes; a larger file is not ours to rewrite.
constexpr std::size_t kLargestFile = 4 * 1024 * 1024;  // bytes

class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's text, or nothing when there is no file.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) throw ReadError(path.string() + ": " + ec.message());
  if (status.type() == std::filesystem::file_type::directory) throw ReadError(path.string() + " is a folder");
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadFileStart(path, kLargestFile + 1);
  } catch (const std::system_error& e) {
    throw ReadError(path.string() + ": " + e.code().message());
  }
  if (bytes.size() > kLargestFile) throw ReadError(path.string() + " is too large to be XScreenSaver's");
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::filesystem::path& path, std::string_view text, const Replacement& how = {}) {
  ReplaceFileWhole(
      path,
      [text](FileOutput& file) {
        file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      },
      how);
}

// XScreenSaver picks a display mode at random from its list unless told to run
// one alone; its file counts that one from 0.
std::string ShowNow(int entry) {
  return "xscreensaver-settings lists it as \"Velmora\". XScreenSaver picks a display mode at random;\n"
         "to run Velmora alone, choose the mode \"Only One Screen Saver\" there with Velmora selected\n"
         "(in ~/.xscreensaver: mode: one and selected: " +
         std::to_string(entry - 1) +
         "). To see it now, run\n"
         "  xscreensaver-command -select " +
         std::to_string(entry) + "\n";
}

}  // namespace

XScreenSaverFiles UsersXScreenSaverFiles() {
  XScreenSaverFiles files;
  if (const char* home = std::getenv("HOME"); home && *home) files.initFile = std::filesystem::path(home) / ".xscreensaver";
  files.hostDefaults = {"/etc/X11/app-defaults/XScreenSaver", "/usr/share/X11/app-defaults/XScreenSaver"};
  return files;
}

std::filesystem::path BackupOf(const std::filesystem::path& initFile) {
  std::filesystem::path backup = initFile;
  backup += ".before-velmora";
  return backup;
}

AddToXScreenSaverReport AddToXScreenSaver(const XScreenSaverFiles& files) {
  auto failure = [](const std::string& text) { return AddToXScreenSaverReport{1, "velmora: " + text + "\n"}; };
  if (files.initFile.empty()) return failure("HOME is not set, so there is no ~/.xscreensaver to write");

  std::optional<std::string> initFile;
  std::optional<std::string> defaults;
  std::filesystem::path defaultsFile;
  try {
    initFile = ReadText(files.initFile);
    for (const std::filesystem::path& path : files.hostDefaults) {
      if (const auto text = ReadText(path)) {
        defaults = ResourceFilePrograms(*text);
        defaultsFile = path;
        break;
      }
    }
  } catch (const ReadError& e) {
    return failure(e.what());
  }

  const InitFileEdit edit = AddVelmoraToInitFile(initFile, defaults);
  if (!edit.error.empty()) {
    std::string looked;
    for (const std::filesystem::path& path : files.hostDefaults) looked += (looked.empty() ? "" : ", ") + path.string();
    return failure(edit.error + " (looked in " + looked + "; is XScreenSaver installed?)");
  }
  const std::string file = files.initFile.string();
  const std::string entry = std::to_string(edit.entry);
  if (edit.change == ListChange::AlreadyOn) {
    return {0, "Velmora is already entry " + entry + " of XScreenSaver's list of display modes (" +
                   (initFile ? file : "the host's defaults in " + defaultsFile.string()) +
                   "); nothing changed.\n" + ShowNow(edit.entry)};
  }

  std::string text;
  const std::filesystem::path backup = BackupOf(files.initFile);
  const std::filesystem::path* writing = &files.initFile;
  try {
    Replacement how;
    if (initFile) {
      // Only once the new file is ready to take the old one's place, so that a
      // run that fails leaves an older backup as it was. The backup is ours: a
      // link in its place is replaced, never written through to a file elsewhere.
      how.beforeRename = [&, permissions = std::filesystem::status(files.initFile).permissions()] {
        writing = &backup;
        WriteText(backup, *initFile, {.replaceLink = true, .permissions = permissions, .beforeRename = {}, .stillCurrent = {}});
        writing = &files.initFile;
      };
      text = "The file as it was is kept in " + backup.string() + ".\n";
    }
    WriteText(files.initFile, edit.file, how);
  } catch (const std::system_error& e) {
    return failure("could not write " + writing->string() + ": " + e.code().message() + "; " + file +
                   " is unchanged");
  }

  switch (edit.change) {
    case ListChange::SwitchedOn:
      text = "Switched Velmora on: it is entry " + entry + " of XScreenSaver's list of display modes in " + file +
             ", where it was switched off.\n" + text;
      break;
    case ListChange::Added:
      text = "Added Velmora to XScreenSaver's list of display modes in " + file + " as entry " + entry + ".\n" + text;
      break;
    case ListChange::ListFromDefaults:
      text = (initFile ? "Added to " + file + ", which had no list of display modes of its own, "
                       : "Wrote " + file + " with ") +
             "XScreenSaver's default list from " + defaultsFile.string() + " and Velmora added to it as entry " +
             entry + ".\n" + text;
      break;
    case ListChange::AlreadyOn:
      break;
  }
  return {0, text + ShowNow(edit.entry)};
}

}  // namespace velmora
