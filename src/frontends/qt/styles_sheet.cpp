#include "styles_sheet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editable_combo.h"
#include "sheet_layout.h"

namespace velmora {

StylesSheet::StylesSheet(QWidget* parent)
    : QWidget(parent),
      ComboBox4(Named(new EditableCombo(this), "ComboBox4")),
      Button4(Named(new QPushButton(QStringLiteral("Save settings as style"), this), "Button4")),
      Button5(Named(new QPushButton(QStringLiteral("Delete style"), this), "Button5")),
      CheckBox9(Named(new QCheckBox(QStringLiteral("Update preview when style is changed"), this), "CheckBox9")) {
  ComboBox4->AddItem(QStringLiteral("Custom"));
  ComboBox4->SetItemIndex(0);
  CheckBox9->setChecked(true);
  for (QPushButton* button : {Button4, Button5}) button->setAutoDefault(false);

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* style = AddGroup(column, QStringLiteral("Screensaver style"));
  AddRow(style, QString(), ComboBox4);
  AddRow(style, QString(), Button4);
  AddRow(style, QString(), Button5);
  column->addWidget(CheckBox9);
  column->addStretch();
}

}  // namespace velmora
