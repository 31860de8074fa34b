#pragma once
// The Windows-style modes as every toolkit shows them: configuration (the
// options dialog alone), the saver full screen and the preview in the host's
// window; the toolkit's windows implement SaverModesView.

#include <cstdint>
#include <ostream>

#include "command_line.h"
#include "session.h"

namespace velmora {

class SaverModesView {
 public:
  virtual ~SaverModesView() = default;
  // Configuration: the engine started under the options dialog, which is then
  // shown modally, also after a failed start (its error shown); returns once
  // the dialog closed.
  virtual void ShowOptionsDialog() = 0;
  // The saver screen inside the host's window; false when there is no such window.
  virtual bool ShowPreview(std::int64_t window) = 0;
  // The saver screen over every monitor.
  virtual void ShowSaver() = 0;
  // Runs until the saver screen (or the host's window) is gone, then tells a
  // save that failed at its close; the status the run ends with.
  virtual int RunUntilClosed() = 0;
};

// Runs line's mode (Configuration, Saver or Preview) in view; returns the exit status.
int ShowSaverModes(const CommandLine& line, Session& session, SaverModesView& view, std::ostream& errors);

}  // namespace velmora
