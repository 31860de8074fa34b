#pragma once
// The Windows-style modes in Win32 windows: the options dialog alone, or the
// saver screen full screen or in the host's preview window.

#include "options_dialog.h"
#include "saver_modes.h"
#include "saver_screen.h"
#include "saver_windows.h"

namespace velmora {

class Win32SaverModes : public SaverModesView {
 public:
  Win32SaverModes(Engine& engine, Session& session, SaverHost& host)
      : windows_(engine, session, host), session_(session) {}

  void ShowOptionsDialog() override;
  bool ShowPreview(std::int64_t window) override;
  void ShowSaver() override;
  // The options dialog, once Space over the preview has made it, takes its
  // keyboard messages first.
  int RunUntilClosed() override;

 private:
  SaverWindows<SaverScreen, OptionsDialog> windows_;
  Session& session_;
};

}  // namespace velmora
