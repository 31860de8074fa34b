#pragma once
// A toolkit's saver screen and options dialog, each made when first wanted:
// a configuration run shows no saver screen, and most saver runs never open
// the dialog. The dialog outlives the screen that may have opened it.

#include <memory>

#include "engine.h"
#include "saver_host.h"
#include "session.h"

namespace velmora {

template <class Screen, class Dialog>
class SaverWindows {
 public:
  SaverWindows(Engine& engine, Session& session, SaverHost& host) : engine_(engine), session_(session), host_(host) {}

  Screen& screen() {
    if (!screen_) screen_ = std::make_unique<Screen>(engine_, session_, host_, [this]() -> Dialog& { return dialog(); });
    return *screen_;
  }
  Dialog& dialog() {
    if (!dialog_) dialog_ = std::make_unique<Dialog>(engine_, session_);
    return *dialog_;
  }
  // Nothing until the dialog is made.
  Dialog* madeDialog() const { return dialog_.get(); }

 private:
  Engine& engine_;
  Session& session_;
  SaverHost& host_;
  std::unique_ptr<Dialog> dialog_;
  std::unique_ptr<Screen> screen_;
};

}  // namespace velmora
