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

namespace velmora::test {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    // Changes the C library's copy and the process's, which the Win32 calls read.
    ::_putenv_s(name_, value ? value->c_str() : "");
#else
    if (value)
      ::setenv(name_, value->c_str(), 1);
    else
      ::unsetenv(name_);
#endif
  }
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
