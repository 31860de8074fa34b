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

  QSlider* TrackBar5;  // "Size"
  QSlider* TrackBar4;  // "Number of atoms"
  QSlider* TrackBar6;  // "Radius"
  QCheckBox* CheckBox3;  // "Random" radius
  ColorSelector* ColorSelector1;
  QCheckBox* CheckBox4;  // "Random" colour
  QCheckBox* CheckBox5;  // "Distribute"
  EditableCombo* ComboBox1;  // built-in background pictures
  QCheckBox* CheckBox6;  // "Select custom image"
  QLineEdit* Edit1;  // custom picture path
  FlatButton* LbButton4;  // "Browse"
};

}  // namespace velmora
