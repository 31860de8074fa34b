#include "autostart_entry.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <system_error>

#include "settings_folder.h"

namespace velmora {

namespace {

// Far more than our entry; a larger file is not one we wrote.
constexpr std::size_t kLargestEntry = 64 * 1024;  // bytes

// One argument of an Exec line: quoted, with the characters that desktop
// entries reserve there escaped, when it holds any of them.
std::string ExecArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\"'\\><~|&;$*?#()`%") == std::string::npos) return arg;
  std::string quoted = "\"";
  for (const char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  // The file's own escapes: a backslash in a string value is written twice.
  std::string escaped;
  for (const char c : quoted) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

std::string Failure(const std::filesystem::path& entry, const std::string& doing, const std::error_code& error) {
  return "velmora: could not " + doing + " " + entry.string() + ": " + error.message() + "\n";
}

}  // namespace

std::filesystem::path AutostartEntryPath() {
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return config / "autostart" / "velmora.desktop";
}

std::string AutostartEntry(const std::string& program, const std::vector<std::string>& arguments) {
  std::string exec = ExecArgument(program);
  for (const std::string& arg : arguments) exec += " " + ExecArgument(arg);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Velmora ScreenSaver\n"
         "Comment=Shows the Velmora screen saver when the session is idle\n"
         "Exec=" + exec + "\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

AutostartReport AddToAutostart(const std::filesystem::path& entry, const std::string& program,
                               const IdleWatchOptions& options) {
  const std::vector<std::string> arguments = IdleWatchArguments(options);
  if (entry.empty()) return {1, "velmora: neither XDG_CONFIG_HOME nor HOME is set, so there is no autostart folder\n"};
  const std::string text = AutostartEntry(program, arguments);
  std::string command = program;
  for (const std::string& arg : arguments) command += " " + arg;

  bool existed = false;
  try {
    if (SettingsFileExists(entry)) {
      existed = true;
      const std::vector<std::uint8_t> old = ReadFileStart(entry, kLargestEntry);
      if (std::string(old.begin(), old.end()) == text)
        return {0, entry.string() + " already starts \"" + command + "\" with the session; nothing changed.\n"};
    }
  } catch (const std::system_error&) {
    // Unreadable: written anew below, which tells its own error.
  }
  try {
    EnsureSettingsFolder(entry);
    ReplaceFileWhole(entry, [&text](FileOutput& file) {
      file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    });
  } catch (const std::system_error& e) {
    return {1, Failure(entry, "write", e.code()) + "Nothing changed.\n"};
  }
  return {0, std::string(existed ? "Changed " : "Wrote ") + entry.string() + ": the session now starts \"" + command +
                 "\", which shows Velmora after " + std::to_string(options.idle.count()) + " seconds without input.\n"
                 "It takes effect at the next login; to start it now, run\n  " + command + " &\n"};
}

AutostartReport RemoveFromAutostart(const std::filesystem::path& entry) {
  if (entry.empty()) return {1, "velmora: neither XDG_CONFIG_HOME nor HOME is set, so there is no autostart folder\n"};
  std::error_code error;
  if (!std::filesystem::remove(entry, error)) {
    if (error) return {1, Failure(entry, "remove", error)};
    return {0, "There is no " + entry.string() + "; nothing to remove.\n"};
  }
  return {0, "Removed " + entry.string() + ": the session no longer starts Velmora's idle watcher.\n"
             "A watcher that runs now goes on until the session ends.\n"};
}

}  // namespace velmora
