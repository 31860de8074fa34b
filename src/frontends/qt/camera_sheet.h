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

  QCheckBox* cameraTrackingCheckBox;  // "Enable camera tracking"
  QSlider* cameraUpdateFrequencySlider;  // "Update frequency"
  QSlider* cameraZSlider;  // "Z-Position"
};

}  // namespace velmora
