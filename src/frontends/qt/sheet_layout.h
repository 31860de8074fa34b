#pragma once
// Building blocks of the option sheets: group boxes stacked top to bottom, each
// a grid of a label, a control and what stands right of it, and the track bars
// whose ranges come from the record's field table.

#include <QString>

#include "record_fields.h"

class QGridLayout;
class QSlider;
class QVBoxLayout;
class QWidget;

namespace velmora {

class EditableCombo;

// The sheet's column of group boxes.
QVBoxLayout* NewSheetColumn(QWidget* sheet);
QGridLayout* AddGroup(QVBoxLayout* column, const QString& title);
// label may be empty; beside stands right of the control.
void AddRow(QGridLayout* group, const QString& label, QWidget* control, QWidget* beside = nullptr);

// The field's list entries, the first one chosen.
void FillList(EditableCombo* list, Field field);

// A horizontal track bar over the field's range, at value.
QSlider* NewTrackBar(Field field, int value, QWidget* parent);

// Gives the control its object name, so that it can be found by it.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace velmora
