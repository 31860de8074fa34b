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

  EditableCombo* styleList;  // the style list
  QPushButton* saveStyleButton;  // "Save settings as style"
  QPushButton* deleteStyleButton;  // "Delete style"
  QCheckBox* previewOnStyleChangeCheckBox;  // "Update preview when style is changed"
};

}  // namespace velmora
