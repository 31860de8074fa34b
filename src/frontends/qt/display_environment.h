#pragma once
// Where the toolkit will look for a display: the variables its platform
// plugins read.

#include "display_check.h"

namespace velmora {

DisplayEnvironment ToolkitDisplayEnvironment();

}  // namespace velmora
