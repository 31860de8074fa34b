#include "general_sheet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "color_selector.h"
#include "editable_combo.h"
#include "flat_button.h"
#include "record_text_validator.h"
#include "sheet_layout.h"

namespace velmora {

GeneralSheet::GeneralSheet(QWidget* parent)
    : QWidget(parent),
      TrackBar5(Named(NewTrackBar(Field::MoleculeSize, 5, this), "TrackBar5")),
      TrackBar4(Named(NewTrackBar(Field::AtomsPerMolecule, 10, this), "TrackBar4")),
      TrackBar6(Named(NewTrackBar(Field::AtomRadius, 4, this), "TrackBar6")),
      CheckBox3(Named(new QCheckBox(QStringLiteral("Random"), this), "CheckBox3")),
      ColorSelector1(Named(new ColorSelector(this), "ColorSelector1")),
      CheckBox4(Named(new QCheckBox(QStringLiteral("Random"), this), "CheckBox4")),
      CheckBox5(Named(new QCheckBox(QStringLiteral("Distribute"), this), "CheckBox5")),
      ComboBox1(Named(new EditableCombo(this), "ComboBox1")),
      CheckBox6(Named(new QCheckBox(QStringLiteral("Select custom image"), this), "CheckBox6")),
      Edit1(Named(new QLineEdit(this), "Edit1")),
      LbButton4(Named(new FlatButton(QStringLiteral("Browse"), this), "LbButton4")) {
  ColorSelector1->SetColor(0x00C0C0C0);  // silver
  FillList(ComboBox1, Field::BackgroundIndex);
  Edit1->setEnabled(false);
  Edit1->setValidator(new RecordTextValidator(Edit1));

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* molecule = AddGroup(column, QStringLiteral("Molecule"));
  AddRow(molecule, QStringLiteral("Size"), TrackBar5);
  AddRow(molecule, QStringLiteral("Number of atoms"), TrackBar4);
  QGridLayout* atoms = AddGroup(column, QStringLiteral("Atoms"));
  AddRow(atoms, QStringLiteral("Radius"), TrackBar6, CheckBox3);
  AddRow(atoms, QStringLiteral("Color"), ColorSelector1, CheckBox4);
  AddRow(atoms, QString(), CheckBox5);
  QGridLayout* background = AddGroup(column, QStringLiteral("Background"));
  AddRow(background, QStringLiteral("Background image"), ComboBox1);
  AddRow(background, QString(), CheckBox6);
  AddRow(background, QString(), Edit1, LbButton4);
  column->addStretch();
}

}  // namespace velmora
