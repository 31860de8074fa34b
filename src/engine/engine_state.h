#pragma once
// The process-wide settings records: all zero, empty and false at start.

#include <array>
#include <cstdint>

#include "style_record.h"

namespace velmora {

constexpr int kStyleTableSize = 256;

struct EngineState {
  StyleRecord CurrentSettings;  // the live settings the scene is built from
  // Element 0 is the built-in style "Custom"; 1..StyleCount-1 the named styles.
  std::array<StyleRecord, kStyleTableSize> StyleTable{};
  std::int32_t StyleCount = 0;     // 1..256 once the engine has started
  std::int32_t SelectedStyle = 0;  // 0 for "Custom"
  bool StylesReady = false;        // lets the dialog's change handlers act on the style list
};

}  // namespace velmora
