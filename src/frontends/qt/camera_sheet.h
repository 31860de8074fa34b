#pragma once
// Sheet "Camera": camera tracking and the camera's distance.

#include <QWidget>

class QCheckBox;
class QSlider;

namespace velmora {

class CameraSheet : public QWidget {
  Q_OBJECT

 public:
  explicit CameraSheet(QWidget* parent = nullptr);

  QCheckBox* CheckBox8;  // "Enable camera tracking"
  QSlider* TrackBar10;  // "Update frequency"
  QSlider* TrackBar9;  // "Z-Position"
};

}  // namespace velmora
