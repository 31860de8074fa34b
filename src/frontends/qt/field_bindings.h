#pragma once
// The dialog's controls bound to the settings fields they show. The field
// table names each field's control and its dialog order; the controls are
// found under the dialog by those names, so both copies follow the table.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "record_fields.h"
#include "style_record.h"

class QObject;
class QWidget;

namespace velmora {

class FieldBindings {
 public:
  // Finds the control of every field of kDialogFieldOrder among dialog's
  // children; a control missing there is a fault of the program and throws
  // std::logic_error naming it.
  explicit FieldBindings(const QWidget& dialog);

  // Every field of kDialogFieldOrder, in that order. Setting a control fires its
  // change event where the control does (a track bar or check box that changes, an
  // edit box given another text).
  void Show(const StyleRecord& record) const;
  // Track bars hold only values in their range, so what is stored is clamped.
  void Store(StyleRecord& record) const;
  // Connects the change event of every bound control (a track bar's position,
  // a box ticked or cleared, a list choice or typing, a colour picked, an edited
  // text) to changed, called with the control's field.
  void OnChange(QObject* context, const std::function<void(Field)>& changed) const;

 private:
  struct Binding {
    Field field;
    std::function<void(const StyleRecord&)> show;
    std::function<void(StyleRecord&)> store;
    std::function<void(QObject*, std::function<void()>)> onChange;
  };
  Binding Bind(const QWidget& dialog, const FieldInfo& info) const;

  std::vector<Binding> bindings_;  // in kDialogFieldOrder
};

}  // namespace velmora
