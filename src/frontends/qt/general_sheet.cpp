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
      moleculeSizeSlider(NewTrackBar(Field::MoleculeSize, 5, this)),
      atomsPerMoleculeSlider(NewTrackBar(Field::AtomsPerMolecule, 10, this)),
      atomRadiusSlider(NewTrackBar(Field::AtomRadius, 4, this)),
      randomRadiusCheckBox(ForField(new QCheckBox(QStringLiteral("Random"), this), Field::RandomRadius)),
      atomColorSelector(ForField(new ColorSelector(this), Field::AtomColor)),
      randomColorCheckBox(ForField(new QCheckBox(QStringLiteral("Random"), this), Field::RandomColor)),
      distributeCheckBox(ForField(new QCheckBox(QStringLiteral("Distribute"), this), Field::Distribute)),
      backgroundList(ForField(new EditableCombo(this), Field::BackgroundIndex)),
      useCustomImageCheckBox(ForField(new QCheckBox(QStringLiteral("Select custom image"), this), Field::UseCustomImage)),
      customImagePathEdit(ForField(new QLineEdit(this), Field::CustomImagePath)),
      browseButton(Named(new FlatButton(QStringLiteral("Browse"), this), "browseButton")) {
  atomColorSelector->SetColor(0x00C0C0C0);  // silver
  FillList(backgroundList, Field::BackgroundIndex);
  customImagePathEdit->setEnabled(false);
  customImagePathEdit->setValidator(new RecordTextValidator(customImagePathEdit));

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* molecule = AddGroup(column, QStringLiteral("Molecule"));
  AddRow(molecule, QStringLiteral("Size"), moleculeSizeSlider);
  AddRow(molecule, QStringLiteral("Number of atoms"), atomsPerMoleculeSlider);
  QGridLayout* atoms = AddGroup(column, QStringLiteral("Atoms"));
  AddRow(atoms, QStringLiteral("Radius"), atomRadiusSlider, randomRadiusCheckBox);
  AddRow(atoms, QStringLiteral("Color"), atomColorSelector, randomColorCheckBox);
  AddRow(atoms, QString(), distributeCheckBox);
  QGridLayout* background = AddGroup(column, QStringLiteral("Background"));
  AddRow(background, QStringLiteral("Background image"), backgroundList);
  AddRow(background, QString(), useCustomImageCheckBox);
  AddRow(background, QString(), customImagePathEdit, browseButton);
  column->addStretch();
}

}  // namespace velmora
