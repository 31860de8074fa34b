#pragma once
// Sheet "General": molecule size and atoms, atom radius and colour, background.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSlider;

namespace velmora {

class ColorSelector;
class EditableCombo;
class FlatButton;

class GeneralSheet : public QWidget {
  Q_OBJECT

 public:
  explicit GeneralSheet(QWidget* parent = nullptr);

  QSlider* moleculeSizeSlider;  // "Size"
  QSlider* atomsPerMoleculeSlider;  // "Number of atoms"
  QSlider* atomRadiusSlider;  // "Radius"
  QCheckBox* randomRadiusCheckBox;  // "Random" radius
  ColorSelector* atomColorSelector;
  QCheckBox* randomColorCheckBox;  // "Random" colour
  QCheckBox* distributeCheckBox;  // "Distribute"
  EditableCombo* backgroundList;  // built-in background pictures
  QCheckBox* useCustomImageCheckBox;  // "Select custom image"
  QLineEdit* customImagePathEdit;  // custom picture path
  FlatButton* browseButton;  // "Browse"
};

}  // namespace velmora
