// Velmora ScreenSaver: the program entry. The screen-saver host's command line
// picks the mode: a run under an X screen-saver host, or as on Windows
// configuration, saver, preview or password change.

#include <QApplication>
#include <QSurfaceFormat>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "add_to_xscreensaver_run.h"
#include "builtin_pictures.h"
#include "command_line.h"
#include "display_environment.h"
#include "engine.h"
#include "gl_heap_tuning.h"
#include "headless.h"
#include "host_run.h"
#include "layer_run.h"
#include "saver_screen.h"
#include "mode_choice.h"
#include "options.h"
#include "session.h"
#include "styles_store.h"
#include "program_icon.h"
#include "run_end.h"
#include "run_environment.h"
#include "saver_turn.h"
#include "saver_host.h"
#include "texture_limit.h"

namespace {

// Before any widget exists: depth buffer, double buffering, no wait for the
// vertical retrace, and the fixed-function pipeline the renderer draws with.
void SetSurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setSwapInterval(0);
  QSurfaceFormat::setDefaultFormat(format);
}

// Every run that needs the toolkit, from its start to its cleanup: a host's
// run, and the Windows-style modes.
int RunWithToolkit(const velmora::CommandLine& line, const velmora::ModeChoice& choice, int& toolkitArgc,
                   char** toolkitArgv) {
  const bool hostRun = line.mode == velmora::RunMode::Host;

  const std::unique_ptr<velmora::SaverHost> host = velmora::CreateSaverHost();
  if (!hostRun && choice.mode == velmora::SaverMode::PasswordChange) {
    host->ChangePassword(static_cast<velmora::NativeWindow>(choice.window));
    return 0;
  }

  SetSurfaceFormat();
  velmora::KeepFreedMemoryForRendering();
  QApplication app(toolkitArgc, toolkitArgv);
  std::future<int> textureLimit = velmora::AskLargestTextureSide();
  // No application display name: the toolkit would append it to every window's own caption.
  QApplication::setWindowIcon(velmora::ProgramIcon());

  velmora::Engine engine(velmora::LoadBuiltInPictures());
  engine.SetPictureSizeLimit([limit = textureLimit.share()] { return limit.get(); });
  velmora::StylesStore styles(engine);
  velmora::Session session(engine, styles);
  // The options dialog's timer: it runs also where no dialog is made.
  velmora::AnimationTimer optionsTimer(session, nullptr);
  session.SetOptionsTimer(&optionsTimer);
  if (hostRun) return velmora::RunForHost(line, engine, session, *host);
  if (choice.mode == velmora::SaverMode::Configuration) {
    velmora::OptionsDialog optionsDialog(engine, session);
    velmora::RunConfiguration(optionsDialog, session);
    return session.ConfigurationStatus();
  }

  std::unique_ptr<velmora::OptionsDialog> optionsDialog;
  velmora::SaverScreen saverScreen(engine, session, *host, [&]() -> velmora::OptionsDialog& {
    if (!optionsDialog) optionsDialog = std::make_unique<velmora::OptionsDialog>(engine, session);
    return *optionsDialog;
  });

  switch (choice.mode) {
    case velmora::SaverMode::Configuration:
      return 1;  // handled above
    case velmora::SaverMode::Preview:
      if (!saverScreen.screenSaver.EnterPreviewMode(static_cast<velmora::NativeWindow>(choice.window))) {
        std::cerr << "velmora: no window " << choice.window << " to draw the preview into\n";
        return 1;
      }
      // The options dialog may come and go over the preview; only the host's window ends
      // it. A window inside another cannot be closed on its own, so quit() would be refused.
      QApplication::setQuitOnLastWindowClosed(false);
      QObject::connect(&saverScreen.screenSaver, &velmora::ScreenSaver::HostWindowGone, &app,
                       [] { QCoreApplication::exit(0); });
      break;
    case velmora::SaverMode::Saver:
      saverScreen.screenSaver.EnterSaverMode();
      break;
    case velmora::SaverMode::PasswordChange:
      break;
  }
  saverScreen.show();
  return saverScreen.ReportCloseSave(QApplication::exec());
}

}  // namespace

int main(int argc, char** argv) {
  // The toolkit gets the program's name alone: every argument is ours or the
  // mode table's, and its own parser would take "-style NAME", "-display" or
  // "-geometry" for its options and warn.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};

  const std::vector<std::string> args(argv + 1, argv + argc);
  const velmora::CommandLine line = velmora::ParseCommandLine(velmora::Program::Velmora, args);
  const velmora::ModeChoice choice = velmora::ChooseMode(args);
  if (const auto refusal = velmora::CheckDisplay(line, choice, velmora::ToolkitDisplayEnvironment())) {
    std::cerr << refusal->message << "\n";
    return refusal->exitStatus;
  }
  velmora::PrepareProcessForRun(line.mode);
  switch (line.mode) {
    case velmora::RunMode::Help:
      std::cout << line.message;
      return line.exitStatus;
    case velmora::RunMode::Error:
      std::cerr << line.message << "\n";
      return line.exitStatus;
    case velmora::RunMode::Headless:
      return velmora::RunHeadless(line);
    case velmora::RunMode::Layer: {
      const int status = velmora::RunLayer(line);
      velmora::EndAsRequested(line.mode);
      return status;
    }
    case velmora::RunMode::AddToXScreenSaver:
      return velmora::RunAddToXScreenSaver(line.target == velmora::HostTarget::OwnWindow, toolkitArgc, toolkitArgv);
    case velmora::RunMode::NotOurs:
    case velmora::RunMode::Host:
    case velmora::RunMode::Bench:
      break;
  }
  const velmora::SaverTurn turn = velmora::TakeSaverTurn(line, choice);
  if (turn.anotherRuns) {
    std::cerr << turn.message << "\n";
    return 0;
  }
  const int status = RunWithToolkit(line, choice, toolkitArgc, toolkitArgv);
  velmora::EndAsRequested(line.mode);
  return status;
}
