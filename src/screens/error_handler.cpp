#include "error_handler.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <exception>

namespace velmora {

bool RunHandler(QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), QString::fromLocal8Bit(error.what()));
    return false;
  }
}

}  // namespace velmora
