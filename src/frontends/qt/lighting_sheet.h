#pragma once
// Sheet "Lighting": intensity, fall-off and colour of the light.

#include <QWidget>

class QCheckBox;
class QSlider;

namespace velmora {

class ColorSelector;

class LightingSheet : public QWidget {
  Q_OBJECT

 public:
  explicit LightingSheet(QWidget* parent = nullptr);

  QSlider* TrackBar1;  // "Intesity"
  QSlider* TrackBar8;  // "Attenuation"
  QCheckBox* CheckBox2;  // "Dynamic lighting"
  ColorSelector* ColorSelector2;  // "Light color"
  QCheckBox* CheckBox1;  // "Light affect background"
};

}  // namespace velmora
