#pragma once
// Styles records and files made for tests, and environment variables set for the
// life of a test: shared by the tests on every system.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "record_fields.h"
#include "style_record.h"
#ifdef _WIN32
#include "file_names.h"
#endif

namespace velmora::test {

// Sets an environment variable to UTF-8 text for the life of the object, then puts
// the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    old_ = Get();
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
#ifdef _WIN32
  // The wide copy, which the Win32 calls read: the narrow one is in the ANSI code page.
  static std::wstring Wide(std::string_view text) { return PathFromUtf8(text).native(); }
  std::optional<std::string> Get() const {
    const wchar_t* old = ::_wgetenv(Wide(name_).c_str());
    if (!old) return std::nullopt;
    return Utf8FromPath(std::filesystem::path(old));
  }
  void Set(const std::optional<std::string>& value) {
    ::_wputenv_s(Wide(name_).c_str(), value ? Wide(*value).c_str() : L"");
  }
#else
  std::optional<std::string> Get() const {
    const char* old = std::getenv(name_);
    if (!old) return std::nullopt;
    return old;
  }
  void Set(const std::optional<std::string>& value) {
    if (value)
      ::setenv(name_, value->c_str(), 1);
    else
      ::unsetenv(name_);
  }
#endif
  const char* name_;
  std::optional<std::string> old_;
};

// A named style whose molecule count tells it apart; padding and reserved bytes carry
// marks so that any copy that drops them shows.
inline StyleRecord Style(const std::string& name, std::int32_t molecules) {
  StyleRecord r;
  for (const FieldInfo& f : kFields) {
    if (f.hasDefault && f.encoding != Encoding::Text256) r.Set(f.field, f.defaultValue);
  }
  r.Set(Field::MoleculeCount, molecules);
  r.SetText(Field::StyleName, name);
  r.SetByte(12, static_cast<std::uint8_t>(molecules));
  r.SetByte(655, 0xA5);
  return r;
}

inline std::vector<std::uint8_t> FileOf(const std::vector<StyleRecord>& records, std::size_t tail = 0) {
  std::vector<std::uint8_t> bytes;
  for (const StyleRecord& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
  bytes.insert(bytes.end(), tail, 0x5A);
  return bytes;
}

}  // namespace velmora::test
