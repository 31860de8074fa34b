#include "style_record.h"

#include <algorithm>
#include <cassert>

namespace velmora {

namespace {

std::uint32_t ReadLe32(const StyleRecord::Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void WriteLe32(StyleRecord::Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::int64_t StyleRecord::Get(Field f) const {
  const FieldInfo& info = Info(f);
  switch (info.encoding) {
    case Encoding::Int32:
      return static_cast<std::int32_t>(ReadLe32(bytes_, info.offset));
    case Encoding::Colour:
      return ReadLe32(bytes_, info.offset);
    case Encoding::UInt8:
      return bytes_[info.offset];
    case Encoding::Flag:
      return bytes_[info.offset] != 0 ? 1 : 0;
    case Encoding::Text256:
      break;
  }
  assert(!"Get on a text field");
  return 0;
}

void StyleRecord::Set(Field f, std::int64_t value) {
  const FieldInfo& info = Info(f);
  switch (info.encoding) {
    case Encoding::Int32:
    case Encoding::Colour:
      WriteLe32(bytes_, info.offset, static_cast<std::uint32_t>(value));
      return;
    case Encoding::UInt8:
      bytes_[info.offset] = static_cast<std::uint8_t>(value);
      return;
    case Encoding::Flag:
      bytes_[info.offset] = value != 0 ? 1 : 0;
      return;
    case Encoding::Text256:
      break;
  }
  assert(!"Set on a text field");
}

std::string StyleRecord::Text(Field f) const {
  const FieldInfo& info = Info(f);
  assert(info.encoding == Encoding::Text256);
  const std::size_t length = bytes_[info.offset];
  const auto* first = bytes_.data() + info.offset + 1;
  return std::string(first, first + length);
}

void StyleRecord::SetText(Field f, std::string_view text) {
  const FieldInfo& info = Info(f);
  assert(info.encoding == Encoding::Text256);
  const std::size_t length = std::min(text.size(), kTextCapacity);
  bytes_[info.offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, bytes_.begin() + static_cast<std::ptrdiff_t>(info.offset + 1));
}

}  // namespace velmora
