#pragma once
// The program's name as its windows and message boxes show it, on every system.

#include <string_view>

namespace velmora {

inline constexpr std::string_view kProgramName = "Velmora ScreenSaver";

}  // namespace velmora
