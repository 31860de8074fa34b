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
      moleculeSizeSlider(Named(NewTrackBar(Field::MoleculeSize, 5, this), "moleculeSizeSlider")),
      atomsPerMoleculeSlider(Named(NewTrackBar(Field::AtomsPerMolecule, 10, this), "atomsPerMoleculeSlider")),
      atomRadiusSlider(Named(NewTrackBar(Field::AtomRadius, 4, this), "atomRadiusSlider")),
      randomRadiusCheckBox(Named(new QCheckBox(QStringLiteral("Random"), this), "randomRadiusCheckBox")),
      atomColorSelector(Named(new ColorSelector(this), "atomColorSelector")),
      randomColorCheckBox(Named(new QCheckBox(QStringLiteral("Random"), this), "randomColorCheckBox")),
      distributeCheckBox(Named(new QCheckBox(QStringLiteral("Distribute"), this), "distributeCheckBox")),
      backgroundList(Named(new EditableCombo(this), "backgroundList")),
      useCustomImageCheckBox(Named(new QCheckBox(QStringLiteral("Select custom image"), this), "useCustomImageCheckBox")),
      customImagePathEdit(Named(new QLineEdit(this), "customImagePathEdit")),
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
