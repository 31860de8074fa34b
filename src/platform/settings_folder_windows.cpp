// The settings folder on Windows: the user's application data, the Windows
// directory for an older file, Win32 file calls.

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "settings_folder.h"

namespace velmora {

namespace {

[[noreturn]] void ThrowLastError() {
  throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  void Close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(h)) ThrowLastError();
  }
  void Release() { h_ = INVALID_HANDLE_VALUE; }
  // For the way out of a failure, where the first error is the one to report.
  void CloseQuietly() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

class HandleOutput : public FileOutput {
 public:
  explicit HandleOutput(HANDLE h) : h_(h) {}
  void Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(bytes.size() < 0x40000000u ? bytes.size() : 0x40000000u);
      DWORD written = 0;
      if (!::WriteFile(h_, bytes.data(), chunk, &written, nullptr)) ThrowLastError();
      bytes = bytes.subspan(written);
    }
  }

 private:
  HANDLE h_;
};

constexpr const wchar_t* kStylesFileName = L"QuvaneStyles.dat";
// How long a save waits for another process's save of the same file to end.
constexpr ULONGLONG kSaveLockWaitMs = 10000;
constexpr DWORD kSaveLockPollMs = 20;

// Plain files only: a folder or a link of that name is not one of ours. A writer
// keeps its temporary open without sharing its deletion until the rename, so that
// what can be deleted belongs to no living writer, whatever process id its name
// carries (Windows and Wine give ended processes' ids to new ones). Best effort: a
// file that cannot be removed takes nothing from the save.
void RemoveDeadTemporaries(const std::filesystem::path& target) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!TemporaryOwner(target, it->path())) continue;
    const DWORD attributes = ::GetFileAttributesW(it->path().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      ::DeleteFileW(it->path().c_str());
  }
}

// The variable as the system holds it, UTF-16: the C library's narrow copy is in
// the ANSI code page and loses what that cannot spell.
std::optional<std::filesystem::path> ConfiguredFolder() {
  const DWORD size = ::GetEnvironmentVariableW(L"VELMORA_CONFIG_DIR", nullptr, 0);
  if (size <= 1) return std::nullopt;
  std::wstring folder(size, L'\0');
  folder.resize(::GetEnvironmentVariableW(L"VELMORA_CONFIG_DIR", folder.data(), size));
  if (folder.empty()) return std::nullopt;
  return std::filesystem::path(std::move(folder));
}

// %APPDATA%\Velmora: the roaming application data of the user, which the user may
// write. The environment names it first, as it does for every program of the user.
std::filesystem::path UserFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH + 1);
  if (length > 0 && length <= MAX_PATH) return std::filesystem::path(buffer) / L"Velmora";
  PWSTR known = nullptr;
  if (FAILED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known))) {
    ::CoTaskMemFree(known);
    throw std::system_error(ERROR_PATH_NOT_FOUND, std::system_category());
  }
  std::filesystem::path folder = std::filesystem::path(known) / L"Velmora";
  ::CoTaskMemFree(known);
  return folder;
}

// The file in the Windows directory, where earlier versions kept it. 256 characters
// with 255 passed as the size; the text ends at the first NUL, and the name always
// follows a backslash of its own, even after "C:\".
std::filesystem::path WindowsDirectoryFile() {
  wchar_t buffer[256] = {};
  ::GetWindowsDirectoryW(buffer, 255);
  return std::filesystem::path(std::wstring(buffer) + L"\\" + kStylesFileName);
}

}  // namespace

std::filesystem::path StylesFilePath() {
  if (const auto configured = ConfiguredFolder()) return *configured / kStylesFileName;
  return UserFolder() / kStylesFileName;
}

std::filesystem::path StylesFileToLoad() {
  const std::filesystem::path own = StylesFilePath();
  if (ConfiguredFolder() || SettingsFileExists(own)) return own;
  return WindowsDirectoryFile();
}

bool SettingsFileExists(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::uint8_t> ReadFileStart(const std::filesystem::path& path, std::size_t maxBytes) {
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) ThrowLastError();
  // Sized by the file, which may still grow while it is read.
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) ThrowLastError();
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::min<ULONGLONG>(maxBytes, static_cast<ULONGLONG>(size.QuadPart) + 1)));
  std::size_t got = 0;
  while (got < maxBytes) {
    if (got == bytes.size()) bytes.resize(std::min(maxBytes, bytes.size() * 2));
    const std::size_t want = bytes.size() - got;
    DWORD n = 0;
    if (!::ReadFile(file.get(), bytes.data() + got, static_cast<DWORD>(want < 0x40000000u ? want : 0x40000000u), &n,
                    nullptr))
      ThrowLastError();
    if (n == 0) break;
    got += n;
  }
  bytes.resize(got);
  file.Close();
  return bytes;
}

bool ReplaceFileWhole(const std::filesystem::path& target, const std::function<void(FileOutput&)>& fill,
                      const Replacement& how) {
  // A read-only file is refused with the access error, as opening it for writing
  // would be; MoveFileExW alone does not refuse everywhere (Wine replaces it).
  if (const DWORD attributes = ::GetFileAttributesW(target.c_str());
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    throw std::system_error(ERROR_ACCESS_DENIED, std::system_category());
  // Before the new file is made: on a full disk the space they hold may be what it needs.
  RemoveDeadTemporaries(target);
  const std::wstring stem = target.filename().wstring() + L".new-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
  std::filesystem::path temporary;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; h == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = target;
    temporary.replace_filename(stem + std::to_wstring(attempt));
    // Shared with no one: while it is open, no other save may delete it as a leftover.
    h = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && (::GetLastError() != ERROR_FILE_EXISTS || attempt == 99)) ThrowLastError();
  }
  Handle file(h);
  try {
    HandleOutput output(file.get());
    fill(output);
    if (!::FlushFileBuffers(file.get())) ThrowLastError();
    file.Close();
    if (how.permissions) std::filesystem::permissions(temporary, *how.permissions);
    if (how.stillCurrent && !how.stillCurrent()) {
      ::DeleteFileW(temporary.c_str());
      return false;
    }
    if (how.beforeRename) how.beforeRename();
    // MoveFileExW replaces a link at target itself, with or without how.replaceLink.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      ThrowLastError();
  } catch (...) {
    file.CloseQuietly();  // a file still open cannot be deleted
    ::DeleteFileW(temporary.c_str());
    throw;
  }
  return true;
}

SaveLock::SaveLock(const std::filesystem::path& target) : handle_(0) {
  std::filesystem::path name = target;
  name += L".lock";
  Handle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) ThrowLastError();
  const ULONGLONG deadline = ::GetTickCount64() + kSaveLockWaitMs;
  for (;;) {
    OVERLAPPED whole{};
    if (::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
      break;
    if (::GetLastError() != ERROR_LOCK_VIOLATION && ::GetLastError() != ERROR_IO_PENDING) ThrowLastError();
    if (::GetTickCount64() >= deadline) throw std::system_error(MakeError(SettingsFileError::SaveLockHeld));
    ::Sleep(kSaveLockPollMs);
  }
  handle_ = reinterpret_cast<std::intptr_t>(file.get());
  file.Release();
}

// Closing the handle releases its lock.
SaveLock::~SaveLock() { ::CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

}  // namespace velmora
