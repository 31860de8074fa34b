#include "qt_saver_modes.h"

#include <QApplication>

namespace velmora {

void QtSaverModes::ShowOptionsDialog() { RunConfiguration(windows_.dialog(), session_); }

bool QtSaverModes::ShowPreview(std::int64_t window) {
  SaverScreen& screen = windows_.screen();
  if (!screen.screenSaver.EnterPreviewMode(static_cast<NativeWindow>(window))) return false;
  // The options dialog may come and go over the preview; only the host's window ends
  // it. A window inside another cannot be closed on its own, so quit() would be refused.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(&screen.screenSaver, &ScreenSaver::HostWindowGone, qApp, [] { QCoreApplication::exit(0); });
  screen.show();
  return true;
}

void QtSaverModes::ShowSaver() {
  SaverScreen& screen = windows_.screen();
  screen.screenSaver.EnterSaverMode();
  screen.show();
}

int QtSaverModes::RunUntilClosed() { return windows_.screen().ReportCloseSave(QApplication::exec()); }

}  // namespace velmora
