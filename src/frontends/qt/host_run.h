#pragma once
// A run under an X screen-saver host, or by hand with the host's options: the
// engine started with the host's settings, the screen in the window that the
// options name, and an event loop that only the host ends, with SIGTERM (or
// SIGINT) or by destroying its window.

#include "command_line.h"
#include "saver_host.h"

namespace velmora {

class Engine;
class Session;

// After the application object exists. No options dialog is made; the session
// starts the engine, and both animation timers run as in saver mode (the
// session's options timer is set). Returns the exit status.
int RunForHost(const CommandLine& line, Engine& engine, Session& session, SaverHost& host);

}  // namespace velmora
