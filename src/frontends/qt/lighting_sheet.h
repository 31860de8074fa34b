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

  QSlider* lightIntensitySlider;  // "Intesity"
  QSlider* lightAttenuationSlider;  // "Attenuation"
  QCheckBox* dynamicLightingCheckBox;  // "Dynamic lighting"
  ColorSelector* lightColorSelector;  // "Light color"
  QCheckBox* lightAffectsBackgroundCheckBox;  // "Light affect background"
};

}  // namespace velmora
