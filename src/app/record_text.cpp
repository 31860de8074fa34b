#include "record_text.h"

#include "record_fields.h"

namespace velmora {

namespace {

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool FitsRecordText(std::string_view utf8) { return utf8.size() <= kTextCapacity; }

std::string ToRecordText(std::string_view utf8) {
  if (FitsRecordText(utf8)) return std::string(utf8);
  std::size_t end = kTextCapacity;
  // The byte at end starts the first character left out, unless it continues one.
  while (end > 0 && ContinuationByte(utf8[end])) --end;
  return std::string(utf8.substr(0, end));
}

}  // namespace velmora
