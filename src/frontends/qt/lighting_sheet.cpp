#include "lighting_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "color_selector.h"
#include "sheet_layout.h"

namespace velmora {

LightingSheet::LightingSheet(QWidget* parent)
    : QWidget(parent),
      TrackBar1(Named(NewTrackBar(Field::LightIntensity, 0, this), "TrackBar1")),
      TrackBar8(Named(NewTrackBar(Field::LightAttenuation, 0, this), "TrackBar8")),
      CheckBox2(Named(new QCheckBox(QStringLiteral("Dynamic lighting"), this), "CheckBox2")),
      ColorSelector2(Named(new ColorSelector(this), "ColorSelector2")),
      CheckBox1(Named(new QCheckBox(QStringLiteral("Light affect background"), this), "CheckBox1")) {
  ColorSelector2->SetColor(0x00FFFFFF);  // white

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* intensity = AddGroup(column, QStringLiteral("Intensity"));
  AddRow(intensity, QStringLiteral("Intesity"), TrackBar1);
  AddRow(intensity, QStringLiteral("Attenuation"), TrackBar8);
  AddRow(intensity, QString(), CheckBox2);
  QGridLayout* color = AddGroup(column, QStringLiteral("Color"));
  AddRow(color, QStringLiteral("Light color"), ColorSelector2);
  AddRow(color, QString(), CheckBox1);
  column->addStretch();
}

}  // namespace velmora
