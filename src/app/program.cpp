#include "program.h"

#include <algorithm>

#include "run_end.h"
#include "run_environment.h"
#include "saver_host.h"
#include "saver_turn.h"

namespace velmora {

int RunProgram(const ProgramSetting& setting, const std::vector<std::string>& args,
               std::span<FrontEnd* const> frontEnds) {
  const CommandLine line = ParseCommandLine(setting.program, args);
  if (const auto refusal = CheckDisplay(line, setting.display)) {
    setting.errors << refusal->message << "\n";
    return refusal->exitStatus;
  }
  switch (line.mode) {
    case RunMode::Help:
      setting.out << line.message;
      return line.exitStatus;
    case RunMode::Error:
      setting.errors << line.message << "\n";
      return line.exitStatus;
    case RunMode::PasswordChange:
      // The system's own dialog, where it has one: nothing of ours is shown.
      CreateSaverHost()->ChangePassword(static_cast<NativeWindow>(line.window));
      return 0;
    default:
      break;
  }
  PrepareProcessForRun(line.mode);
  const auto frontEnd =
      std::find_if(frontEnds.begin(), frontEnds.end(), [&](const FrontEnd* f) { return f->Shows(line.mode); });
  if (frontEnd == frontEnds.end()) {
    setting.errors << ProgramName(setting.program) << ": this build cannot show that run\n";
    return 1;
  }
  const SaverTurn turn = TakeSaverTurn(line);
  if (turn.anotherRuns) {
    setting.errors << turn.message << "\n";
    return 0;
  }
  const int status = (*frontEnd)->Show(line);
  EndAsRequested(line.mode);
  return status;
}

}  // namespace velmora
