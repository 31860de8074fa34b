#include "dynamics_sheet.h"

#include <QCheckBox>
#include <QSlider>
#include <QVBoxLayout>

#include "editable_combo.h"
#include "sheet_layout.h"

namespace velmora {

DynamicsSheet::DynamicsSheet(QWidget* parent)
    : QWidget(parent),
      TrackBar2(Named(NewTrackBar(Field::MoleculeCount, 120, this), "TrackBar2")),
      TrackBar3(Named(NewTrackBar(Field::MovingSpeed, 5, this), "TrackBar3")),
      ComboBox2(Named(new EditableCombo(this), "ComboBox2")),
      CheckBox7(Named(new QCheckBox(QStringLiteral("Disable backrgound movement"), this), "CheckBox7")),
      ComboBox3(Named(new EditableCombo(this), "ComboBox3")),
      TrackBar7(Named(NewTrackBar(Field::BackgroundSpeed, 5, this), "TrackBar7")) {
  FillList(ComboBox2, Field::Behavior);
  FillList(ComboBox3, Field::BackgroundMotion);

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* molecules = AddGroup(column, QStringLiteral("Molecules"));
  AddRow(molecules, QStringLiteral("Number of molecular species"), TrackBar2);
  AddRow(molecules, QStringLiteral("Moving speed"), TrackBar3);
  AddRow(molecules, QStringLiteral("Behavior"), ComboBox2);
  QGridLayout* background = AddGroup(column, QStringLiteral("Background"));
  AddRow(background, QString(), CheckBox7);
  AddRow(background, QStringLiteral("Background movement type:"), ComboBox3);
  AddRow(background, QStringLiteral("Background movement speed:"), TrackBar7);
  column->addStretch();
}

}  // namespace velmora
