#pragma once
// Settings as "Custom" (element 0 of the style table) holds them.

#include "record_fields.h"
#include "style_record.h"

namespace velmora {

// The settings with custom's own PreviewOnStyleChange byte: that flag belongs
// to element 0 alone and goes with no settings.
inline StyleRecord AsCustom(const StyleRecord& settings, const StyleRecord& custom) {
  const std::size_t at = Info(Field::PreviewOnStyleChange).offset;
  StyleRecord result = settings;
  result.SetByte(at, custom.Byte(at));
  return result;
}

}  // namespace velmora
