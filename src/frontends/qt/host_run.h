#pragma once
// A run under an X screen-saver host, or by hand with the host's options: the
// engine started with the host's settings, the screen in the window that the
// options name, and an event loop that only the host ends, with SIGTERM (or
// SIGINT) or by destroying its window.

#include "command_line.h"
#include "saver_host.h"

namespace velmora {

class Engine;
class OptionsDialog;

// After the application object exists. The options dialog is never shown; its
// styles store starts the engine, and its animation timer runs as in saver mode.
// Returns the exit status.
int RunForHost(const CommandLine& line, Engine& engine, OptionsDialog& optionsDialog, SaverHost& host);

}  // namespace velmora
