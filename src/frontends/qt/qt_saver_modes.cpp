#include "qt_saver_modes.h"

#include <QApplication>

#include "mainscreen.h"
#include "options.h"

namespace velmora {

QtSaverModes::QtSaverModes(Engine& engine, Session& session, SaverHost& host)
    : engine_(engine), session_(session), host_(host) {}

QtSaverModes::~QtSaverModes() = default;

SaverScreen& QtSaverModes::Screen() {
  if (!saver_screen_)
    saver_screen_ = std::make_unique<SaverScreen>(engine_, session_, host_, [this]() -> OptionsDialog& {
      return Dialog();
    });
  return *saver_screen_;
}

OptionsDialog& QtSaverModes::Dialog() {
  if (!options_dialog_) options_dialog_ = std::make_unique<OptionsDialog>(engine_, session_);
  return *options_dialog_;
}

void QtSaverModes::ShowOptionsDialog() { RunConfiguration(Dialog(), session_); }

bool QtSaverModes::ShowPreview(std::int64_t window) {
  SaverScreen& screen = Screen();
  if (!screen.screenSaver.EnterPreviewMode(static_cast<NativeWindow>(window))) return false;
  // The options dialog may come and go over the preview; only the host's window ends
  // it. A window inside another cannot be closed on its own, so quit() would be refused.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(&screen.screenSaver, &ScreenSaver::HostWindowGone, qApp, [] { QCoreApplication::exit(0); });
  screen.show();
  return true;
}

void QtSaverModes::ShowSaver() {
  SaverScreen& screen = Screen();
  screen.screenSaver.EnterSaverMode();
  screen.show();
}

int QtSaverModes::RunUntilClosed() { return Screen().ReportCloseSave(QApplication::exec()); }

}  // namespace velmora
