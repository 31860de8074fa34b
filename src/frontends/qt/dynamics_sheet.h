#pragma once
// Sheet "Dynamics": number and motion of the molecules, motion of the background.

#include <QWidget>

class QCheckBox;
class QSlider;

namespace velmora {

class EditableCombo;

class DynamicsSheet : public QWidget {
  Q_OBJECT

 public:
  explicit DynamicsSheet(QWidget* parent = nullptr);

  QSlider* TrackBar2;  // "Number of molecular species"
  QSlider* TrackBar3;  // "Moving speed"
  EditableCombo* ComboBox2;  // "Behavior"
  QCheckBox* CheckBox7;  // "Disable backrgound movement"
  EditableCombo* ComboBox3;  // "Background movement type:"
  QSlider* TrackBar7;  // "Background movement speed:"
};

}  // namespace velmora
