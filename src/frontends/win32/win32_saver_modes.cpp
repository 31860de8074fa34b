#include "win32_saver_modes.h"

#include <windows.h>

#include "error_box.h"
#include "options_dialog.h"
#include "saver_screen.h"
#include "session.h"

namespace velmora {

Win32SaverModes::Win32SaverModes(Engine& engine, Session& session, SaverHost& host)
    : engine_(engine), session_(session), host_(host) {}

Win32SaverModes::~Win32SaverModes() = default;

SaverScreen& Win32SaverModes::Screen() {
  if (!saver_screen_)
    saver_screen_ = std::make_unique<SaverScreen>(engine_, session_, host_, [this]() -> OptionsDialog& {
      return Dialog();
    });
  return *saver_screen_;
}

OptionsDialog& Win32SaverModes::Dialog() {
  if (!options_dialog_) options_dialog_ = std::make_unique<OptionsDialog>(engine_, session_);
  return *options_dialog_;
}

void Win32SaverModes::ShowOptionsDialog() {
  OptionsDialog& dialog = Dialog();
  RunHandler(dialog.hwnd(), [this] { session_.StartConfiguration(); });
  dialog.ShowModal();
}

bool Win32SaverModes::ShowPreview(std::int64_t window) {
  return Screen().EnterPreviewMode(reinterpret_cast<HWND>(static_cast<std::intptr_t>(window)));
}

void Win32SaverModes::ShowSaver() { Screen().EnterSaverMode(); }

int Win32SaverModes::RunUntilClosed() {
  SaverScreen& screen = Screen();
  // The options dialog, once Space over the preview has made it, takes its
  // keyboard messages first.
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (options_dialog_ && options_dialog_->TakeMessage(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return screen.ReportCloseSave(static_cast<int>(message.wParam));
}

}  // namespace velmora
