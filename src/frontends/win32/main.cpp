// Velmora ScreenSaver for Windows: the program entry. The screen-saver host's
// command line picks the mode: configuration, saver, preview or password change.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "builtin_pictures.h"
#include "engine.h"
#include "error_box.h"
#include "hidden_options_dialog.h"
#include "mode_choice.h"
#include "options_dialog.h"
#include "saver_host.h"
#include "saver_screen.h"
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

int RunMessageLoop() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// The configuration path: the engine started under the options dialog, which is
// then shown modally; the program ends when it closes. 1 when the engine could
// not start (the error has been shown).
int RunConfiguration(velmora::Engine& engine) {
  engine.state().StylesReady = false;
  velmora::OptionsDialog optionsDialog(engine);
  velmora::StylesStore store(engine, optionsDialog);
  optionsDialog.Attach(store);
  if (!velmora::RunHandler(optionsDialog.hwnd(), [&] { store.InitEngine(); })) return 1;
  optionsDialog.SetTimerEnabled(true);
  engine.state().StylesReady = true;
  optionsDialog.ShowModal();
  return 0;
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

  int status = 1;
  velmora::RunHandler(nullptr, [&] {
    velmora::Engine engine(velmora::LoadBuiltInPictures());
    if (choice.mode == velmora::SaverMode::Configuration) {
      status = RunConfiguration(engine);
      return;
    }
    velmora::HiddenOptionsDialog dialog(engine);
    velmora::StylesStore store(engine, dialog);
    velmora::SaverScreen saverScreen(engine, store, *host);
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
    status = RunMessageLoop();
  });
  return status;
}
