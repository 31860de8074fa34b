#pragma once
// The engine start of a run under an X screen-saver host: the saver's own
// start (styles file or defaults, read only), with the host's settings put
// into CurrentSettings before the light and the scene are built from them.

#include <optional>

#include "host_options.h"
#include "styles_store.h"

namespace velmora {

// Nothing when the engine started or failed the way the saver's start fails
// (that error passes on); the lookup error when --style names no style, and
// then nothing has been built.
std::optional<StyleLookup> StartEngineForHost(StylesStore& styles, EngineState& state, const Overrides& overrides);

}  // namespace velmora
