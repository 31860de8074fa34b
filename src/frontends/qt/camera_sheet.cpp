#include "camera_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "sheet_layout.h"

namespace velmora {

CameraSheet::CameraSheet(QWidget* parent)
    : QWidget(parent),
      CheckBox8(Named(new QCheckBox(QStringLiteral("Enable camera tracking"), this), "CheckBox8")),
      TrackBar10(Named(NewTrackBar(Field::CameraUpdateFrequency, 20, this), "TrackBar10")),
      TrackBar9(Named(NewTrackBar(Field::CameraZ, 0, this), "TrackBar9")) {
  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* tracking = AddGroup(column, QStringLiteral("Camera tracking"));
  AddRow(tracking, QString(), CheckBox8);
  AddRow(tracking, QStringLiteral("Update frequency"), TrackBar10);
  QGridLayout* properties = AddGroup(column, QStringLiteral("Camera properties"));
  AddRow(properties, QStringLiteral("Z-Position"), TrackBar9);
  column->addStretch();
}

}  // namespace velmora
