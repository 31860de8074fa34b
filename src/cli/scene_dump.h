#pragma once
// The engine's settings, styles and scene as JSON, for checking a run from
// outside (velmora --dump-scene). The format is described in README.md.

#include <string>

#include "engine.h"

namespace velmora {

// Pretty-printed JSON text. Bytes of texts that are not UTF-8 become U+FFFD.
std::string SceneDumpJson(const Engine& engine);

}  // namespace velmora
