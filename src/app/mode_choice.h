#pragma once
// The screen-saver host's command line as Windows writes it: which mode to run
// and for which window.

#include <cstdint>
#include <span>
#include <string>

#include "command_line.h"

namespace velmora {

struct ModeChoice {
  RunMode mode = RunMode::Configuration;  // Configuration, Saver, Preview or PasswordChange
  // Preview: the window to draw into; password change: the dialog's parent.
  std::int64_t window = 0;
  friend bool operator==(const ModeChoice&, const ModeChoice&) = default;
};

// args leaves out the program's own name. Only the second character of the first
// argument counts; the window is the second argument read as a decimal integer,
// 0 when it is no number.
ModeChoice ChooseMode(std::span<const std::string> args);

}  // namespace velmora
