#pragma once
// A flat push button in the dialog's bluish grey, darker while pressed; never
// the dialog's default button.

#include <QPushButton>

namespace velmora {

class FlatButton : public QPushButton {
  Q_OBJECT

 public:
  explicit FlatButton(const QString& text, QWidget* parent = nullptr);
};

}  // namespace velmora
