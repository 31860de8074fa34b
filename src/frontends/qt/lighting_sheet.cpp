#include "lighting_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "color_selector.h"
#include "sheet_layout.h"

namespace velmora {

LightingSheet::LightingSheet(QWidget* parent)
    : QWidget(parent),
      lightIntensitySlider(NewTrackBar(Field::LightIntensity, 0, this)),
      lightAttenuationSlider(NewTrackBar(Field::LightAttenuation, 0, this)),
      dynamicLightingCheckBox(ForField(new QCheckBox(QStringLiteral("Dynamic lighting"), this), Field::DynamicLighting)),
      lightColorSelector(ForField(new ColorSelector(this), Field::LightColor)),
      lightAffectsBackgroundCheckBox(ForField(new QCheckBox(QStringLiteral("Light affect background"), this), Field::LightAffectsBackground)) {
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
