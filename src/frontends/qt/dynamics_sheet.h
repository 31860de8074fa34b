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

  QSlider* moleculeCountSlider;  // "Number of molecular species"
  QSlider* movingSpeedSlider;  // "Moving speed"
  EditableCombo* behaviorList;  // "Behavior"
  QCheckBox* backgroundFixedCheckBox;  // "Disable backrgound movement"
  EditableCombo* backgroundMotionList;  // "Background movement type:"
  QSlider* backgroundSpeedSlider;  // "Background movement speed:"
};

}  // namespace velmora
