#pragma once
// What a run on a Wayland compositor's layer surfaces does with input.

#include "command_line.h"
#include "saver_policy.h"

namespace velmora {

// What a run on a compositor's layer surface does with input. An overlay
// takes the keyboard and ends on input as the saver does, without a password:
// the compositor's own locker guards the session. A background, under a lock
// screen or the desktop, takes no input and ends only when asked by signal.
struct LayerInput {
  bool takesKeyboard;
  bool endsOnInput;
  PasswordRule password;
  friend bool operator==(const LayerInput&, const LayerInput&) = default;
};
LayerInput InputOfLayer(SurfaceLayer layer);

}  // namespace velmora
