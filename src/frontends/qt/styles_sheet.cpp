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
      styleList(Named(new EditableCombo(this), "styleList")),
      saveStyleButton(Named(new QPushButton(QStringLiteral("Save settings as style"), this), "saveStyleButton")),
      deleteStyleButton(Named(new QPushButton(QStringLiteral("Delete style"), this), "deleteStyleButton")),
      previewOnStyleChangeCheckBox(ForField(new QCheckBox(QStringLiteral("Update preview when style is changed"), this), Field::PreviewOnStyleChange)) {
  styleList->AddItem(QStringLiteral("Custom"));
  styleList->SetItemIndex(0);
  previewOnStyleChangeCheckBox->setChecked(true);
  for (QPushButton* button : {saveStyleButton, deleteStyleButton}) button->setAutoDefault(false);

  QVBoxLayout* column = NewSheetColumn(this);
  QGridLayout* style = AddGroup(column, QStringLiteral("Screensaver style"));
  AddRow(style, QString(), styleList);
  AddRow(style, QString(), saveStyleButton);
  AddRow(style, QString(), deleteStyleButton);
  column->addWidget(previewOnStyleChangeCheckBox);
  column->addStretch();
}

}  // namespace velmora
