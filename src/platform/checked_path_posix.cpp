#include "checked_path_posix.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "settings_folder.h"

namespace velmora {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit for a path

// A folder that no one but the running user (and root) can add a link to.
bool OnlyOwnerWrites(const struct stat& folder) {
  return folder.st_uid == ::geteuid() && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool MayFollow(const struct stat& link, const struct stat& folder) {
  return OnlyOwnerWrites(folder) || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::string ReadLink(int folder, const std::string& name) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (n < 0) ThrowErrno(errno);
    if (static_cast<std::size_t>(n) < text.size()) {
      text.resize(static_cast<std::size_t>(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

Descriptor OpenStart(const std::filesystem::path& path) {
  Descriptor start(::open(path.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (start.get() < 0) ThrowErrno(errno);
  return start;
}

// Pushes path's components so that the first is taken first.
void Push(std::vector<std::string>& pending, const std::filesystem::path& path) {
  std::vector<std::string> names;
  for (const std::filesystem::path& part : path.relative_path()) names.push_back(part.string());
  pending.insert(pending.end(), names.rbegin(), names.rend());
}

// Opens folder, following its links only where MayFollow allows; shown becomes the
// path as walked.
Descriptor OpenFolder(const std::filesystem::path& folder, int& hops, std::filesystem::path& shown) {
  Descriptor at = OpenStart(folder);
  shown = folder.is_absolute() ? folder.root_path() : std::filesystem::path();
  std::vector<std::string> pending;
  Push(pending, folder);
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name.empty() || name == ".") continue;
    struct stat entry {};
    if (::fstatat(at.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) ThrowErrno(errno);
    if (S_ISLNK(entry.st_mode)) {
      struct stat holder {};
      if (::fstat(at.get(), &holder) != 0) ThrowErrno(errno);
      if (!MayFollow(entry, holder)) throw RefusedLinkError(shown / name);
      if (++hops > kMaxLinkHops) ThrowErrno(ELOOP);
      const std::filesystem::path destination = ReadLink(at.get(), name);
      if (destination.is_absolute()) {
        at = OpenStart(destination);
        shown = destination.root_path();
      }
      Push(pending, destination);
      continue;
    }
    Descriptor next(::openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0) ThrowErrno(errno);
    at = std::move(next);
    shown /= name;
  }
  return at;
}

}  // namespace

PlaceInFolder FindPlace(const std::filesystem::path& target, bool followLastLink) {
  std::filesystem::path path = target;
  for (int hops = 0;;) {
    std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..") ThrowErrno(EISDIR);
    std::filesystem::path shown;
    Descriptor folder = OpenFolder(path.parent_path(), hops, shown);
    shown /= name;
    struct stat entry {};
    const bool link = ::fstatat(folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode);
    if (!link || !followLastLink) return {std::move(folder), std::move(name), std::move(shown)};
    // Someone else's link could name any file the running user may write.
    if (entry.st_uid != ::geteuid()) throw RefusedLinkError(shown);
    if (++hops > kMaxLinkHops) ThrowErrno(ELOOP);
    const std::filesystem::path destination = ReadLink(folder.get(), name);
    path = destination.is_absolute() ? destination : shown.parent_path() / destination;
  }
}

}  // namespace velmora
