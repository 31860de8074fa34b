#include "lighting_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "color_selector.h"
#include "sheet_layout.h"

namespace velmora {

LightingSheet::LightingSheet(QWidget* parent)
    : QWidget(parent),
      lightIntensitySlider(Named(NewTrackBar(Field::LightIntensity, 0, this), "lightIntensitySlider")),
      lightAttenuationSlider(Named(NewTrackBar(Field::LightAttenuation, 0, this), "lightAttenuationSlider")),
      dynamicLightingCheckBox(Named(new QCheckBox(QStringLiteral("Dynamic lighting"), this), "dynamicLightingCheckBox")),
      lightColorSelector(Named(new ColorSelector(this), "lightColorSelector")),
      lightAffectsBackgroundCheckBox(Named(new QCheckBox(QStringLiteral("Light affect background"), this), "lightAffectsBackgroundCheckBox")) {
  lightColorSelector->SetColor(0x00FFFFFF);  // white

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* intensity = AddGroup(column, QStringLiteral("Intensity"));
  AddRow(intensity, QStringLiteral("Intesity"), lightIntensitySlider);
  AddRow(intensity, QStringLiteral("Attenuation"), lightAttenuationSlider);
  AddRow(intensity, QString(), dynamicLightingCheckBox);
  QGridLayout* color = AddGroup(column, QStringLiteral("Color"));
  AddRow(color, QStringLiteral("Light color"), lightColorSelector);
  AddRow(color, QString(), lightAffectsBackgroundCheckBox);
  column->addStretch();
}

}  // namespace velmora
