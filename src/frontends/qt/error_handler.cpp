#include "error_handler.h"

#include <QMessageBox>
#include <exception>

#include "error_text.h"
#include "program_icon.h"

namespace velmora {

bool RunHandler(QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    const QString text = QString::fromStdString(ErrorText(error));
    // Over a window that stays on top (the saver covering the screen) the box
    // stays on top too, and is not waited for: the saver's input handling goes
    // on, and a close request takes the box along.
    if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      auto* box = new QMessageBox(QMessageBox::Critical, ProgramTitle(), text,
                                  QMessageBox::Ok, parent->window());
      box->setWindowFlag(Qt::WindowStaysOnTopHint);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
      return false;
    }
    QMessageBox::critical(parent, ProgramTitle(), text);
    return false;
  }
}

}  // namespace velmora
