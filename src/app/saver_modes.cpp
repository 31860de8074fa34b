#include "saver_modes.h"

namespace velmora {

int ShowSaverModes(const CommandLine& line, Session& session, SaverModesView& view, std::ostream& errors) {
  switch (line.mode) {
    case RunMode::Configuration:
      view.ShowOptionsDialog();
      return session.ConfigurationStatus();
    case RunMode::Preview:
      if (!view.ShowPreview(line.window)) {
        errors << "velmora: no window " << line.window << " to draw the preview into\n";
        return 1;
      }
      break;
    case RunMode::Saver:
      view.ShowSaver();
      break;
    default:
      errors << ProgramName(Program::Velmora) << ": not a mode of the saver's windows\n";
      return 1;
  }
  return view.RunUntilClosed();
}

}  // namespace velmora
