#include "sheet_layout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "editable_combo.h"

namespace velmora {

namespace {

constexpr int kTrackBarPageStep = 2;  // positions per Page Up/Down, as a standard track bar

}  // namespace

QVBoxLayout* NewSheetColumn(QWidget* sheet) {
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(8, 8, 8, 8);
  return column;
}

QGridLayout* AddGroup(QVBoxLayout* column, const QString& title) {
  auto* box = new QGroupBox(title);
  column->addWidget(box);
  auto* grid = new QGridLayout(box);
  grid->setColumnStretch(1, 1);
  return grid;
}

void AddRow(QGridLayout* group, const QString& label, QWidget* control, QWidget* beside) {
  const int row = group->rowCount();
  if (!label.isEmpty()) {
    auto* text = new QLabel(label);
    text->setBuddy(control);
    group->addWidget(text, row, 0);
  }
  group->addWidget(control, row, 1);
  if (beside) group->addWidget(beside, row, 2);
}

void FillList(EditableCombo* list, Field field) {
  for (const std::string_view item : ListItems(field))
    list->AddItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  list->SetItemIndex(0);
}

QSlider* NewTrackBar(Field field, int value, QWidget* parent) {
  auto* bar = ForField(new QSlider(Qt::Horizontal, parent), field);
  bar->setRange(static_cast<int>(Info(field).min), static_cast<int>(Info(field).max));
  bar->setPageStep(kTrackBarPageStep);
  bar->setTickPosition(QSlider::TicksBelow);
  bar->setTickInterval(1);
  bar->setValue(value);
  return bar;
}

}  // namespace velmora
