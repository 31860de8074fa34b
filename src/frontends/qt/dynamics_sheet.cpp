#include "dynamics_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "editable_combo.h"
#include "sheet_layout.h"

namespace velmora {

DynamicsSheet::DynamicsSheet(QWidget* parent)
    : QWidget(parent),
      moleculeCountSlider(NewTrackBar(Field::MoleculeCount, 120, this)),
      movingSpeedSlider(NewTrackBar(Field::MovingSpeed, 5, this)),
      behaviorList(ForField(new EditableCombo(this), Field::Behavior)),
      backgroundFixedCheckBox(ForField(new QCheckBox(QStringLiteral("Disable backrgound movement"), this), Field::BackgroundFixed)),
      backgroundMotionList(ForField(new EditableCombo(this), Field::BackgroundMotion)),
      backgroundSpeedSlider(NewTrackBar(Field::BackgroundSpeed, 5, this)) {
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
