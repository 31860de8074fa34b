#pragma once
// UTF-8 text and the settings record's text fields, which hold 255 bytes.

#include <string>
#include <string_view>

namespace velmora {

// True when the text fits a text field whole.
bool FitsRecordText(std::string_view utf8);
// The longest start of the text that fits a text field without cutting a
// character in two (255 characters at most, since none is under one byte).
std::string ToRecordText(std::string_view utf8);

}  // namespace velmora
