// The session lock on Windows: a named mutex in the logon session's own
// namespace ("Local\"); the system closes it with the last process that has it
// open.

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "session_lock.h"

namespace velmora {

SessionLock::~SessionLock() {
  if (handle_ != kNone) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::optional<SessionLock> TakeSessionLock(std::string_view name) {
  std::wstring full = L"Local\\Velmora-" + std::wstring(name.begin(), name.end());
  // A run with a settings folder of its own is apart from the others; a mutex's
  // name holds no backslash, so the folder goes in as a number.
  if (const wchar_t* folder = ::_wgetenv(L"VELMORA_CONFIG_DIR"); folder && *folder)
    full += L"-" + std::to_wstring(std::hash<std::wstring>{}(folder));
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, full.c_str());
  if (!mutex) return SessionLock(SessionLock::kNone);
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return std::nullopt;
  }
  return SessionLock(reinterpret_cast<std::intptr_t>(mutex));
}

}  // namespace velmora
