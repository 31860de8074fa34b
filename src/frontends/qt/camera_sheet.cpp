#include "camera_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "sheet_layout.h"

namespace velmora {

CameraSheet::CameraSheet(QWidget* parent)
    : QWidget(parent),
      cameraTrackingCheckBox(ForField(new QCheckBox(QStringLiteral("Enable camera tracking"), this), Field::CameraTracking)),
      cameraUpdateFrequencySlider(NewTrackBar(Field::CameraUpdateFrequency, 20, this)),
      cameraZSlider(NewTrackBar(Field::CameraZ, 0, this)) {
  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* tracking = AddGroup(column, QStringLiteral("Camera tracking"));
  AddRow(tracking, QString(), cameraTrackingCheckBox);
  AddRow(tracking, QStringLiteral("Update frequency"), cameraUpdateFrequencySlider);
  QGridLayout* properties = AddGroup(column, QStringLiteral("Camera properties"));
  AddRow(properties, QStringLiteral("Z-Position"), cameraZSlider);
  column->addStretch();
}

}  // namespace velmora
