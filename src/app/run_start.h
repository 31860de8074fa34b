#pragma once
// The engine start of a run with settings from the command line: the saver's
// own start (styles file or defaults, read only), with the run's settings put
// into CurrentSettings before the light and the scene are built from them.

#include <functional>
#include <optional>
#include <ostream>

#include "session.h"
#include "settings_overrides.h"

namespace velmora {

// Nothing when the engine started or failed the way the saver's start fails
// (that error passes on, a missing picture's over the scene on the built-in
// background); the lookup error when --style names no style: with
// MissingStyle::Refuse nothing has been built then, with MissingStyle::Warn
// it is a warning (exitStatus 0) and the engine started without the style.
// before runs first on the loaded settings (the benchmark starts from the
// defaults there).
std::optional<StyleLookup> StartEngineForRun(Session& session, EngineState& state, const Overrides& overrides,
                                             const std::function<void()>& before = {});

// The start of a run drawn for a host or on a compositor's surfaces, where no
// message box could be answered: a missing style's message and a failed start
// go to errors (the host's log), and the run goes on with what was built.
// The status to end with at once when --style named no style; nothing else.
std::optional<int> StartHostRun(Session& session, EngineState& state, const Overrides& overrides,
                                std::ostream& errors);

}  // namespace velmora
