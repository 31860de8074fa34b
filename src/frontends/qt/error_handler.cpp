#include "error_handler.h"

#include <QMessageBox>

#include "program_icon.h"

namespace velmora {

void ErrorBoxes::ShowError(const std::string& text, BoxWait wait) {
  const QString message = QString::fromStdString(text);
  if (wait == BoxWait::UntilAnswered) {
    QMessageBox::critical(parent_, ProgramTitle(), message);
    return;
  }
  // On top, as the saver is, and not waited for: the saver's input handling
  // goes on, and a close request takes the box along.
  auto* box = new QMessageBox(QMessageBox::Critical, ProgramTitle(), message, QMessageBox::Ok,
                              parent_ ? parent_->window() : nullptr);
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool RunHandler(QWidget* parent, const std::function<void()>& handler, ErrorPlace place) {
  ErrorBoxes boxes(parent);
  return RunShowingErrors(boxes, ErrorBoxWait(place), handler);
}

}  // namespace velmora
