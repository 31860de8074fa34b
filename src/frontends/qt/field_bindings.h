#pragma once
// The dialog's controls bound to the settings fields they show. The dialog
// description (dialog_controls.h) gives each field's kind of control and the
// dialog order; the dialog hands over its control of each field, so both
// copies follow the description.

#include <functional>
#include <map>
#include <vector>

#include "dialog_controls.h"
#include "style_record.h"

class QObject;
class QWidget;

namespace velmora {

// The dialog's control of each field that one edits.
using FieldControls = std::map<Field, QWidget*>;

class FieldBindings {
 public:
  // Binds the control of every field of kDialogFieldOrder; a control missing
  // from controls, or of another kind than the description's, is a fault of
  // the program and throws std::logic_error naming it.
  explicit FieldBindings(const FieldControls& controls);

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
  static Binding Bind(const FieldControls& controls, Field field);

  std::vector<Binding> bindings_;  // in kDialogFieldOrder
};

}  // namespace velmora
