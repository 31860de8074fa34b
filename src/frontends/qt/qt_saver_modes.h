#pragma once
// The Windows-style modes in Qt's windows: the options dialog alone, or the
// saver screen full screen or in the host's preview window.

#include "saver_screen.h"
#include "options_dialog.h"
#include "saver_modes.h"
#include "saver_windows.h"

namespace velmora {

class QtSaverModes : public SaverModesView {
 public:
  QtSaverModes(Engine& engine, Session& session, SaverHost& host) : windows_(engine, session, host), session_(session) {}

  void ShowOptionsDialog() override;
  bool ShowPreview(std::int64_t window) override;
  void ShowSaver() override;
  int RunUntilClosed() override;

 private:
  SaverWindows<SaverScreen, OptionsDialog> windows_;
  Session& session_;
};

}  // namespace velmora
