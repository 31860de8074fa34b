#include "add_to_xscreensaver_run.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "add_to_xscreensaver.h"
#include "program_icon.h"

namespace velmora {

int RunAddToXScreenSaver(bool inWindow, int& argc, char** argv) {
  const AddToXScreenSaverReport report = AddToXScreenSaver(UsersXScreenSaverFiles());
  (report.exitStatus == 0 ? std::cout : std::cerr) << report.text << std::flush;
  if (inWindow) {
    QApplication app(argc, argv);
    QMessageBox box(report.exitStatus == 0 ? QMessageBox::Information : QMessageBox::Warning,
                    ProgramTitle(), QString::fromLocal8Bit(report.text), QMessageBox::Ok);
    box.exec();
  }
  return report.exitStatus;
}

}  // namespace velmora
