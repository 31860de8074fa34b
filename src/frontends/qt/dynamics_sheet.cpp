#include "dynamics_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "editable_combo.h"
#include "sheet_layout.h"

namespace velmora {

DynamicsSheet::DynamicsSheet(QWidget* parent)
    : QWidget(parent),
      moleculeCountSlider(Named(NewTrackBar(Field::MoleculeCount, 120, this), "moleculeCountSlider")),
      movingSpeedSlider(Named(NewTrackBar(Field::MovingSpeed, 5, this), "movingSpeedSlider")),
      behaviorList(Named(new EditableCombo(this), "behaviorList")),
      backgroundFixedCheckBox(Named(new QCheckBox(QStringLiteral("Disable backrgound movement"), this), "backgroundFixedCheckBox")),
      backgroundMotionList(Named(new EditableCombo(this), "backgroundMotionList")),
      backgroundSpeedSlider(Named(NewTrackBar(Field::BackgroundSpeed, 5, this), "backgroundSpeedSlider")) {
  FillList(behaviorList, Field::Behavior);
  FillList(backgroundMotionList, Field::BackgroundMotion);

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* molecules = AddGroup(column, QStringLiteral("Molecules"));
  AddRow(molecules, QStringLiteral("Number of molecular species"), moleculeCountSlider);
  AddRow(molecules, QStringLiteral("Moving speed"), movingSpeedSlider);
  AddRow(molecules, QStringLiteral("Behavior"), behaviorList);
  QGridLayout* background = AddGroup(column, QStringLiteral("Background"));
  AddRow(background, QString(), backgroundFixedCheckBox);
  AddRow(background, QStringLiteral("Background movement type:"), backgroundMotionList);
  AddRow(background, QStringLiteral("Background movement speed:"), backgroundSpeedSlider);
  column->addStretch();
}

}  // namespace velmora
