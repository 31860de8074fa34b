// Velmora ScreenSaver for Windows: the program entry. The screen-saver host's
// command line picks the mode: configuration, saver, preview or password change.

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "builtin_pictures.h"
#include "engine.h"
#include "error_box.h"
#include "animation_timer.h"
#include "mode_choice.h"
#include "options_dialog.h"
#include "saver_host.h"
#include "saver_screen.h"
#include "saver_turn.h"
#include "session.h"
#include "styles_store.h"

namespace {

// The arguments after the program's own name, split as the C runtime would.
std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(velmora::Narrow(wide[i]));
  ::LocalFree(wide);
  return args;
}

// The options dialog, once Space over the preview has made it, takes its
// keyboard messages first.
int RunMessageLoop(const std::unique_ptr<velmora::OptionsDialog>& optionsDialog) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (optionsDialog && optionsDialog->TakeMessage(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// The configuration path: the engine started under the options dialog, which is
// then shown modally, also after a failed start (the error has been shown);
// the program ends when it closes, with the session's status.
int RunConfiguration(velmora::Engine& engine, velmora::Session& session) {
  velmora::OptionsDialog optionsDialog(engine, session);
  velmora::RunHandler(optionsDialog.hwnd(), [&] { session.StartConfiguration(); });
  optionsDialog.ShowModal();
  return session.ConfigurationStatus();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const velmora::ModeChoice choice = velmora::ChooseMode(Arguments());
  const std::unique_ptr<velmora::SaverHost> host = velmora::CreateSaverHost();
  const HWND window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(choice.window));
  if (choice.mode == velmora::SaverMode::PasswordChange) {
    host->ChangePassword(reinterpret_cast<velmora::NativeWindow>(window));
    return 0;
  }
  // Every Windows command line is the mode table's.
  const velmora::SaverTurn turn = velmora::TakeSaverTurn(velmora::CommandLine{}, choice);
  if (turn.anotherRuns) return 0;

  int status = 1;
  velmora::RunHandler(nullptr, [&] {
    velmora::Engine engine(velmora::LoadBuiltInPictures());
    velmora::StylesStore styles(engine);
    velmora::Session session(engine, styles);
    // The options dialog's timer: it runs also where no dialog is made.
    velmora::AnimationTimer optionsTimer(session);
    session.SetOptionsTimer(&optionsTimer);
    if (choice.mode == velmora::SaverMode::Configuration) {
      status = RunConfiguration(engine, session);
      return;
    }
    std::unique_ptr<velmora::OptionsDialog> optionsDialog;
    velmora::SaverScreen saverScreen(engine, session, *host, [&]() -> velmora::OptionsDialog& {
      if (!optionsDialog) optionsDialog = std::make_unique<velmora::OptionsDialog>(engine, session);
      return *optionsDialog;
    });
    switch (choice.mode) {
      case velmora::SaverMode::Preview:
        if (!saverScreen.EnterPreviewMode(window)) return;
        break;
      case velmora::SaverMode::Saver:
        saverScreen.EnterSaverMode();
        break;
      case velmora::SaverMode::Configuration:
      case velmora::SaverMode::PasswordChange:
        return;  // handled above
    }
    status = saverScreen.ReportCloseSave(RunMessageLoop(optionsDialog));
  });
  return status;
}
