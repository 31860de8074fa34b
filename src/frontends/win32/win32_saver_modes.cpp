#include "win32_saver_modes.h"

#include <windows.h>

#include "error_box.h"

namespace velmora {

void Win32SaverModes::ShowOptionsDialog() {
  OptionsDialog& dialog = windows_.dialog();
  RunHandler(dialog.hwnd(), [this] { session_.StartConfiguration(); });
  dialog.ShowModal();
}

bool Win32SaverModes::ShowPreview(std::int64_t window) {
  return windows_.screen().EnterPreviewMode(reinterpret_cast<HWND>(static_cast<std::intptr_t>(window)));
}

void Win32SaverModes::ShowSaver() { windows_.screen().EnterSaverMode(); }

int Win32SaverModes::RunUntilClosed() {
  SaverScreen& screen = windows_.screen();
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (OptionsDialog* dialog = windows_.madeDialog(); dialog && dialog->TakeMessage(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return screen.ReportCloseSave(static_cast<int>(message.wParam));
}

}  // namespace velmora
