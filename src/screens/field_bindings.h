#pragma once
// The dialog's controls bound to the settings fields they show; the field
// table's dialog order drives both copies.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "record_fields.h"
#include "style_record.h"

class QCheckBox;
class QLineEdit;
class QSlider;

namespace velmora {

class ColorSelector;
class EditableCombo;

// UTF-8, cut to the first 255 characters and never past a text field's 255 bytes.
std::string ToRecordText(const QString& text);

class FieldBindings {
 public:
  void Bind(Field field, QSlider* bar);
  void Bind(Field field, QCheckBox* box);
  void Bind(Field field, ColorSelector* selector);
  // The field holds the item index + 1; 0 when no item is selected.
  void Bind(Field field, EditableCombo* list);
  void Bind(Field field, QLineEdit* edit);

  // Every field of kDialogFieldOrder, in that order. Setting a control fires its
  // change event where the control does (a track bar or check box that changes, an
  // edit box given another text).
  void Show(const StyleRecord& record) const;
  // Track bars hold only values in their range, so what is stored is clamped.
  void Store(StyleRecord& record) const;

 private:
  struct Binding {
    Field field;
    std::function<void(const StyleRecord&)> show;
    std::function<void(StyleRecord&)> store;
  };
  const Binding& Of(Field field) const;

  std::vector<Binding> bindings_;
};

}  // namespace velmora
