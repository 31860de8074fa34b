// The settings folder on POSIX systems: XDG configuration folder, POSIX file calls.

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>
#include <system_error>

#include "settings_folder.h"

namespace velmora {

namespace {

constexpr const char* kStylesFileName = "QuvaneStyles.dat";
constexpr int kMaxLinkHops = 40;  // as the kernel's own limit for a path

[[noreturn]] void ThrowErrno(int error) { throw std::system_error(error, std::generic_category()); }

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

// Closes on every path out, so that a failed save leaves no descriptor behind.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Close reports the error of a write the kernel deferred.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
  }

 private:
  int fd_;
};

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

// A fresh file beside target; the process id keeps other processes' saves apart,
// and O_EXCL steps over leftovers of a crashed run.
std::filesystem::path CreateTemporary(const std::filesystem::path& target, mode_t mode, int& fd) {
  const std::string stem = target.filename().string() + ".new-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path candidate = target;
    candidate.replace_filename(stem + std::to_string(attempt));
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return candidate;
    if (errno != EEXIST || attempt == 99) ThrowErrno(errno);
  }
}

// A process that may still write its temporary file: one that runs, or that this
// user may not signal. Ids out of pid_t's range belong to no process.
bool ProcessExists(std::uint64_t pid) {
  if (pid == 0 || pid > static_cast<std::uint64_t>(INT_MAX)) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Regular files only: a folder or a link of that name is not one of ours. Best
// effort: a file that cannot be removed takes nothing from the save.
void RemoveDeadTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<std::uint64_t> owner = TemporaryOwner(target, it->path());
    if (!owner || ProcessExists(*owner)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  // Makes the rename itself durable; some file systems cannot sync a folder, and
  // the new file is in place either way, so a failure here is not reported.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t got = 0;
  while (got < maxBytes) {
    const ssize_t n = ::read(file.get(), bytes.data() + got, maxBytes - got);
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
  // Through a symbolic link the file it names is replaced, not the link, also
  // when that file does not exist yet (a dangling link).
  std::filesystem::path destination = target;
  for (int hops = 0; !how.replaceLink; ++hops) {
    struct stat link {};
    if (::lstat(destination.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    if (hops == kMaxLinkHops) ThrowErrno(ELOOP);
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(destination, ec);
    if (ec) throw std::system_error(ec);
    destination = next.is_absolute() ? next : destination.parent_path() / next;
  }

  // The new file keeps the old one's permissions; a first file, or one that takes
  // a link's place, gets the umask's.
  mode_t mode = 0666;
  struct stat old {};
  const bool replacing =
      (how.replaceLink ? ::lstat(destination.c_str(), &old) : ::stat(destination.c_str(), &old)) == 0 &&
      !S_ISLNK(old.st_mode);
  if (replacing) {
    if (::access(destination.c_str(), W_OK) != 0) ThrowErrno(errno);
    mode = old.st_mode & 07777;
  }
  if (how.permissions) mode = static_cast<mode_t>(*how.permissions) & 07777;

  // Before the new file is made: on a full disk the space they hold may be what it needs.
  RemoveDeadTemporaries(destination);
  int fd = -1;
  const std::filesystem::path temporary = CreateTemporary(destination, mode, fd);
  Descriptor file(fd);
  try {
    // open() applied the umask; a mode that was given or kept is set exactly.
    if ((replacing || how.permissions) && ::fchmod(file.get(), mode) != 0) ThrowErrno(errno);
    DescriptorOutput output(file.get());
    fill(output);
    if (::fsync(file.get()) != 0) ThrowErrno(errno);
    file.Close();
    if (how.stillCurrent && !how.stillCurrent()) {
      ::unlink(temporary.c_str());
      return false;
    }
    if (how.beforeRename) how.beforeRename();
    // rename() replaces a link at destination itself.
    if (::rename(temporary.c_str(), destination.c_str()) != 0) ThrowErrno(errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  SyncFolder(destination.parent_path());
  return true;
}

}  // namespace velmora
