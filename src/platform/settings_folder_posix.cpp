// The settings folder on POSIX systems: XDG configuration folder, POSIX file calls.

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "checked_path_posix.h"
#include "descriptor_posix.h"
#include "settings_folder.h"

namespace velmora {

namespace {

constexpr const char* kStylesFileName = "QuvaneStyles.dat";
// How long a save waits for another process's save of the same file to end.
constexpr auto kSaveLockWait = std::chrono::seconds(10);
constexpr auto kSaveLockPoll = std::chrono::milliseconds(20);

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::filesystem::path ConfigHome() {
  // XDG asks to ignore a relative XDG_CONFIG_HOME.
  const std::filesystem::path xdg = Environment("XDG_CONFIG_HOME");
  if (xdg.is_absolute()) return xdg;
  std::string home = Environment("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home.empty()) ThrowErrno(ENOENT);
  return std::filesystem::path(home) / ".config";
}

class DescriptorOutput : public FileOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  void Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(errno);
      }
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
};

// Some file systems (network ones without a lock service, say) take no locks: a
// save there goes on without, as saves did before they locked.
bool LocksUnsupported(int error) { return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP; }

// A whole-file write lock of this open file alone (not of the process), so that
// another descriptor sees it even within one process, and only closing this
// descriptor releases it.
struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

// A fresh file beside the target, held locked until it is renamed or removed: the
// lock, not the process id in its name, tells a living writer's file from a
// leftover. O_EXCL steps over leftovers that could not be removed.
std::string CreateTemporary(const PlaceInFolder& place, mode_t mode, Descriptor& file) {
  const std::string stem = place.name + ".new-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    std::string candidate = stem + std::to_string(attempt);
    file = Descriptor(
        ::openat(place.folder.get(), candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.get() >= 0) {
      struct flock lock = WholeFile(F_WRLCK);
      if (::fcntl(file.get(), F_OFD_SETLK, &lock) != 0 && !LocksUnsupported(errno)) {
        const int error = errno;
        ::unlinkat(place.folder.get(), candidate.c_str(), 0);
        ThrowErrno(error);
      }
      return candidate;
    }
    if (errno != EEXIST || attempt == 99) ThrowErrno(errno);
  }
}

// True when no open file holds the lock that a writer keeps on its temporary.
bool Abandoned(int folder, const std::string& name) {
  const Descriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  struct flock lock = WholeFile(F_WRLCK);
  return ::fcntl(file.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
}

// Regular files only: a folder or a link of that name is not one of ours. Best
// effort: a file that cannot be removed takes nothing from the save.
void RemoveDeadTemporaries(const PlaceInFolder& place) {
  const int listed = ::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* folder = ::fdopendir(listed);
  if (!folder) {
    ::close(listed);
    return;
  }
  std::vector<std::string> abandoned;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (TemporaryOwner(place.name, name) && Abandoned(place.folder.get(), name)) abandoned.push_back(name);
  }
  ::closedir(folder);
  for (const std::string& name : abandoned) ::unlinkat(place.folder.get(), name.c_str(), 0);
}

void SyncFolder(int folder) {
  // Makes the rename itself durable; some file systems cannot sync a folder, and
  // the new file is in place either way, so a failure here is not reported.
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path StylesFilePath() {
  const std::string configured = Environment("VELMORA_CONFIG_DIR");
  const std::filesystem::path folder = configured.empty() ? ConfigHome() / "velmora" : std::filesystem::path(configured);
  return folder / kStylesFileName;
}

std::filesystem::path StylesFileToLoad() { return StylesFilePath(); }

bool SettingsFileExists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::vector<std::uint8_t> ReadFileStart(const std::filesystem::path& path, std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a pipe waits for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) ThrowErrno(errno);
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) ThrowErrno(errno);
  if (!S_ISREG(st.st_mode)) throw std::system_error(MakeError(SettingsFileError::NotRegularFile));
  // Sized by the file, which may still grow while it is read.
  std::vector<std::uint8_t> bytes(std::min<std::size_t>(maxBytes, static_cast<std::size_t>(st.st_size) + 1));
  std::size_t got = 0;
  while (got < maxBytes) {
    if (got == bytes.size()) bytes.resize(std::min(maxBytes, bytes.size() * 2));
    const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  file.Close();
  return bytes;
}

bool ReplaceFileWhole(const std::filesystem::path& target, const std::function<void(FileOutput&)>& fill,
                      const Replacement& how) {
  const PlaceInFolder place = FindPlace(target, !how.replaceLink);
  const int folder = place.folder.get();
  const char* name = place.name.c_str();

  // The new file keeps the old one's permissions and owner; a first file, or one
  // that takes a link's place, gets the umask's and the running user.
  mode_t mode = 0666;
  struct stat old {};
  const bool replacing = ::fstatat(folder, name, &old, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(old.st_mode);
  if (replacing) {
    if (S_ISDIR(old.st_mode)) ThrowErrno(EISDIR);
    if (::faccessat(folder, name, W_OK, 0) != 0) ThrowErrno(errno);
    mode = old.st_mode & 07777;
  }
  if (how.permissions) mode = static_cast<mode_t>(*how.permissions) & 07777;

  // Before the new file is made: on a full disk the space they hold may be what it needs.
  RemoveDeadTemporaries(place);
  Descriptor file;
  const std::string temporary = CreateTemporary(place, mode, file);
  try {
    // Root saving another user's file leaves it theirs; anyone else cannot give a
    // file away, and makes the new one their own as before.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(file.get(), old.st_uid, old.st_gid) != 0 && ::geteuid() == 0)
      ThrowErrno(errno);
    // open() applied the umask; a mode that was given or kept is set exactly.
    if ((replacing || how.permissions) && ::fchmod(file.get(), mode) != 0) ThrowErrno(errno);
    DescriptorOutput output(file.get());
    fill(output);
    if (::fsync(file.get()) != 0) ThrowErrno(errno);
    if (how.stillCurrent && !how.stillCurrent()) {
      ::unlinkat(folder, temporary.c_str(), 0);
      return false;
    }
    if (how.beforeRename) how.beforeRename();
    // rename() replaces a link at the name itself.
    if (::renameat(folder, temporary.c_str(), folder, name) != 0) ThrowErrno(errno);
  } catch (...) {
    ::unlinkat(folder, temporary.c_str(), 0);
    throw;
  }
  // fsync has reported what the writes did; the lock ends with the descriptor.
  file = Descriptor();
  SyncFolder(folder);
  return true;
}

SaveLock::SaveLock(const std::filesystem::path& target) : handle_(-1) {
  const PlaceInFolder place = FindPlace(target, true);
  const std::string name = place.name + ".lock";
  Descriptor file(::openat(place.folder.get(), name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
  // Another user's that this one may not write: the save goes on unlocked, as the
  // styles file itself may still be this user's to write.
  if (file.get() < 0 && errno == EACCES) return;
  if (file.get() < 0) ThrowErrno(errno);
  // Made by root in another user's folder, it stays theirs to open.
  struct stat folder {};
  struct stat lockFile {};
  if (::geteuid() == 0 && ::fstat(place.folder.get(), &folder) == 0 && ::fstat(file.get(), &lockFile) == 0 &&
      lockFile.st_uid == 0 && folder.st_uid != 0 && ::fchown(file.get(), folder.st_uid, folder.st_gid) != 0)
    ThrowErrno(errno);
  // A lock of the process: saves within one process follow one another anyway, and
  // a child made by fork() does not inherit it.
  const auto deadline = std::chrono::steady_clock::now() + kSaveLockWait;
  for (;;) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(file.get(), F_SETLK, &lock) == 0 || LocksUnsupported(errno)) break;
    if (errno != EACCES && errno != EAGAIN && errno != EINTR) ThrowErrno(errno);
    if (std::chrono::steady_clock::now() >= deadline) throw std::system_error(MakeError(SettingsFileError::SaveLockHeld));
    std::this_thread::sleep_for(kSaveLockPoll);
  }
  handle_ = file.release();
}

SaveLock::~SaveLock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

}  // namespace velmora
