#pragma once
// Sheet "Styles": the style list and its buttons.

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace velmora {

class EditableCombo;

class StylesSheet : public QWidget {
  Q_OBJECT

 public:
  explicit StylesSheet(QWidget* parent = nullptr);

  EditableCombo* ComboBox4;  // the style list
  QPushButton* Button4;  // "Save settings as style"
  QPushButton* Button5;  // "Delete style"
  QCheckBox* CheckBox9;  // "Update preview when style is changed"
};

}  // namespace velmora
