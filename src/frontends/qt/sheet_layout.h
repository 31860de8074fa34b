#pragma once
// Building blocks of the option sheets: group boxes stacked top to bottom, each
// a grid of a label, a control and what stands right of it, the track bars
// whose ranges come from the record's field table, and the controls named
// after the fields they edit.

#include <QString>
#include <string_view>

#include "dialog_controls.h"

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

// The field's horizontal track bar over its range, at value.
QSlider* NewTrackBar(Field field, int value, QWidget* parent);

// Gives the widget its object name, so that it can be found by it.
template <typename W>
W* Named(W* widget, std::string_view name) {
  widget->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  return widget;
}

// The control that edits field, named as the dialog description names it.
template <typename W>
W* ForField(W* control, Field field) {
  return Named(control, ControlName(field));
}

}  // namespace velmora
