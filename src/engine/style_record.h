#pragma once
// StyleRecord: the settings record, kept as its 656 file bytes so that every copy
// carries padding and reserved bytes as they stand.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "record_fields.h"

namespace velmora {

class StyleRecord {
 public:
  using Bytes = std::array<std::uint8_t, kStyleRecordSize>;

  StyleRecord() { bytes_.fill(0); }
  explicit StyleRecord(const Bytes& bytes) : bytes_(bytes) {}

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  // Numbers, flags (0 or 1 on reading; any nonzero byte is on) and colours.
  std::int64_t Get(Field f) const;
  // Writes the value in the field's encoding: int32 and colours keep their low
  // 32 bits, bytes their low 8, flags become 0 or 1.
  void Set(Field f, std::int64_t value);

  std::int32_t Int(Field f) const { return static_cast<std::int32_t>(Get(f)); }
  bool Flag(Field f) const { return Get(f) != 0; }
  std::uint32_t Colour(Field f) const { return static_cast<std::uint32_t>(Get(f)); }

  // Text fields: a length byte and up to 255 single-byte characters.
  std::string Text(Field f) const;
  // Longer text is cut to its first 255 characters.
  void SetText(Field f, std::string_view text);

  std::uint8_t Byte(std::size_t offset) const { return bytes_.at(offset); }
  void SetByte(std::size_t offset, std::uint8_t value) { bytes_.at(offset) = value; }

  friend bool operator==(const StyleRecord&, const StyleRecord&) = default;

 private:
  Bytes bytes_;
};

}  // namespace velmora
