#pragma once
// The layer shell's generated client code, for C++: the protocol names an
// argument "namespace", which the generated C declarations use as it stands.

#include <wayland-client.h>

#define namespace name_space
#include "wlr-layer-shell-client.h"
#undef namespace
