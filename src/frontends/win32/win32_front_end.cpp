#include "win32_front_end.h"

#include "animation_timer.h"
#include "debug_output.h"
#include "error_box.h"
#include "saver_host.h"
#include "scene_run.h"
#include "texture_limit.h"
#include "win32_saver_modes.h"

namespace velmora {

bool Win32FrontEnd::Shows(RunMode mode) const {
  return mode == RunMode::Configuration || mode == RunMode::Saver || mode == RunMode::Preview;
}

int Win32FrontEnd::Show(const CommandLine& line) {
  int status = 1;
  RunHandler(nullptr, [&] {
    SceneRun run(AskLargestTextureSide);
    // The options dialog's timer: it runs also where no dialog is made.
    AnimationTimer optionsTimer(run.session);
    run.session.SetOptionsTimer(&optionsTimer);
    const std::unique_ptr<SaverHost> host = CreateSaverHost();
    Win32SaverModes modes(run.engine, run.session, *host);
    DebugOutput errors;
    status = ShowSaverModes(line, run.session, modes, errors);
  });
  return status;
}

}  // namespace velmora
