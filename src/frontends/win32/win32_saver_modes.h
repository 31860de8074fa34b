#pragma once
// The Windows-style modes in Win32 windows: the options dialog alone, or the
// saver screen full screen or in the host's preview window.

#include <memory>

#include "saver_host.h"
#include "saver_modes.h"

namespace velmora {

class Engine;
class OptionsDialog;
class SaverScreen;
class Session;

class Win32SaverModes : public SaverModesView {
 public:
  Win32SaverModes(Engine& engine, Session& session, SaverHost& host);
  ~Win32SaverModes() override;

  void ShowOptionsDialog() override;
  bool ShowPreview(std::int64_t window) override;
  void ShowSaver() override;
  int RunUntilClosed() override;

 private:
  // Made when first wanted: a configuration run shows no saver screen, and
  // most saver runs never open the dialog.
  SaverScreen& Screen();
  OptionsDialog& Dialog();

  Engine& engine_;
  Session& session_;
  SaverHost& host_;
  // The dialog outlives the screen that may have opened it.
  std::unique_ptr<OptionsDialog> options_dialog_;
  std::unique_ptr<SaverScreen> saver_screen_;
};

}  // namespace velmora
