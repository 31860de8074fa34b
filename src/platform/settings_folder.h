#pragma once
// The folder that holds the styles file, and whole-file reads and writes in it.
// Failures throw std::system_error carrying the system's own error and text.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace velmora {

// Failures of the styles file that have no system error number.
enum class SettingsFileError {
  NotRegularFile = 1,  // a pipe, a device: reading could block or never end
  NotReadBefore,       // replacing it would lose styles that were never read
  StyleListFull,       // styles saved meanwhile and this run's new ones exceed the 256 records
  LinkOfAnotherUser,   // following it could write wherever another user points
  SaveLockHeld,        // another save of the file did not end in time
  TooManyRecords,      // more records than a save carries over
};

inline const std::error_category& SettingsFileCategory() {
  class Category : public std::error_category {
   public:
    const char* name() const noexcept override { return "settings file"; }
    std::string message(int error) const override {
      switch (static_cast<SettingsFileError>(error)) {
        case SettingsFileError::NotRegularFile:
          return "Not a regular file";
        case SettingsFileError::NotReadBefore:
          return "The file could not be read, so it is left as it is";
        case SettingsFileError::StyleListFull:
          return "The styles saved there meanwhile and the new ones are more than 256";
        case SettingsFileError::LinkOfAnotherUser:
          return "A link that another user made is not followed";
        case SettingsFileError::SaveLockHeld:
          return "Another save of the file has not ended";
        case SettingsFileError::TooManyRecords:
          return "The file holds more styles than a save can keep";
      }
      return "Unknown error";
    }
  };
  static const Category category;
  return category;
}

inline std::error_code MakeError(SettingsFileError error) {
  return {static_cast<int>(error), SettingsFileCategory()};
}

// A save refused at a link it would not follow; link names it as the path led there.
class RefusedLinkError : public std::system_error {
 public:
  explicit RefusedLinkError(std::filesystem::path link)
      : std::system_error(MakeError(SettingsFileError::LinkOfAnotherUser)), link_(std::move(link)) {}
  const std::filesystem::path& link() const { return link_; }

 private:
  std::filesystem::path link_;
};

// Full path of "QuvaneStyles.dat" that saves write, built anew on every call.
// VELMORA_CONFIG_DIR, when set and non-empty, names the folder on every system;
// otherwise Windows uses %APPDATA%\Velmora, other systems $XDG_CONFIG_HOME/velmora
// or $HOME/.config/velmora.
std::filesystem::path StylesFilePath();

// The styles file that loads read: StylesFilePath(), except on Windows while the
// user has no file of their own yet, where it is the one in the Windows directory
// (an ordinary user may read it but not write it).
std::filesystem::path StylesFileToLoad();

// Creates the folder of the styles file (and its parents) when missing.
inline void EnsureSettingsFolder(const std::filesystem::path& stylesFile) {
  std::error_code ec;
  std::filesystem::create_directories(stylesFile.parent_path(), ec);
  if (ec) throw std::system_error(ec);
}

// True when something other than a folder exists at path; an unreadable folder counts as nothing.
bool SettingsFileExists(const std::filesystem::path& path);

// Up to maxBytes from the start of an existing regular file, opened for reading
// only and shared with other readers and writers. Anything else (a pipe, a
// device) is refused with SettingsFileError::NotRegularFile without waiting.
std::vector<std::uint8_t> ReadFileStart(const std::filesystem::path& path, std::size_t maxBytes);

// The open new file that ReplaceFileWhole fills.
class FileOutput {
 public:
  virtual ~FileOutput() = default;
  // Writes all of bytes or throws.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
};

// The process id in the name of a temporary file that ReplaceFileWhole made beside
// target ("QuvaneStyles.dat.new-PID-N"); nothing for any other name.
std::optional<std::uint64_t> TemporaryOwner(const std::filesystem::path& target, const std::filesystem::path& file);

// How ReplaceFileWhole puts the new file in place.
struct Replacement {
  // A symbolic link at target is itself replaced by the new file, and nothing is written
  // through it. Otherwise POSIX systems replace the file it names, and the link stays,
  // when the running user owns the link: another user's is refused (RefusedLinkError).
  bool replaceLink = false;
  // The new file's permissions; otherwise those of the file it replaces, or the umask's
  // for a first file.
  std::optional<std::filesystem::perms> permissions;
  // Runs once the new file is whole on the disk, just before it takes target's place;
  // what it throws leaves target as it was.
  std::function<void()> beforeRename;
  // Asked last, just before the rename, whether what fill wrote still stands (another
  // writer may have changed target meanwhile): false removes the temporary file, leaves
  // target as it is and makes ReplaceFileWhole return false.
  std::function<bool()> stillCurrent;
};

// Writes target anew so that a reader of the folder sees the old file or the new one,
// whole: fill writes into a temporary file in target's folder, which is flushed to the
// disk and renamed over target only once fill returns. When anything fails the temporary
// file is removed, target stays as it was and the error passes on. A target the user may
// not write is refused with the access error, as opening it for writing would be; a
// folder in its place with EISDIR. The new file keeps the old one's owner where the
// system lets it. On the way to target's folder a link is followed only as Linux's
// protected_symlinks would, also in folders others may write that are not sticky: when
// the folder holding it cannot be written by others, or the link's owner is the
// running user or the folder's; any other is refused (RefusedLinkError), before
// anything is made or removed.
// Temporary files of target in that folder that no writer holds any longer (left by a
// crash or a kill) are removed first; a writer holds its own until the rename, so that
// a living one's are never touched, whatever process id its name carries.
bool ReplaceFileWhole(const std::filesystem::path& target, const std::function<void(FileOutput&)>& fill,
                      const Replacement& how = {});

// Held by a save of target from its read of the file to the rename, so that the saves
// of processes take turns and none renames over what another merged meanwhile: an
// advisory lock on "<name>.lock" beside the file that target names (through the
// user's own links, as ReplaceFileWhole follows them), made when missing and never
// removed. Within one process it does not exclude. Waits while another process
// holds it, up to a few seconds, then fails with SettingsFileError::SaveLockHeld.
// Where no lock can be had (a lock file the user may not open for writing, a file
// system without locks) the save goes on without one.
class SaveLock {
 public:
  explicit SaveLock(const std::filesystem::path& target);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  std::intptr_t handle_;  // the system's descriptor or handle of the lock file
};

}  // namespace velmora
