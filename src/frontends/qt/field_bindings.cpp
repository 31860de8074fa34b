#include "field_bindings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "color_selector.h"
#include "editable_combo.h"
#include "record_text.h"

namespace velmora {

namespace {

template <typename W>
W* Find(const FieldControls& controls, Field field) {
  const auto found = controls.find(field);
  W* control = found == controls.end() ? nullptr : qobject_cast<W*>(found->second);
  if (!control)
    throw std::logic_error("the dialog has no control " + std::string(ControlName(field)) + " for " +
                           std::string(Info(field).name));
  return control;
}

}  // namespace

FieldBindings::FieldBindings(const FieldControls& controls) {
  for (const Field field : kDialogFieldOrder) bindings_.push_back(Bind(controls, field));
}

FieldBindings::Binding FieldBindings::Bind(const FieldControls& controls, Field field) {
  switch (ControlKind(field)) {
    case Control::TrackBar: {
      QSlider* bar = Find<QSlider>(controls, field);
      return {field, [field, bar](const StyleRecord& r) { bar->setValue(r.Int(field)); },
              [field, bar](StyleRecord& r) { r.Set(field, bar->value()); },
              [bar](QObject* context, std::function<void()> f) { QObject::connect(bar, &QSlider::valueChanged, context, f); }};
    }
    case Control::CheckBox: {
      QCheckBox* box = Find<QCheckBox>(controls, field);
      return {field, [field, box](const StyleRecord& r) { box->setChecked(r.Flag(field)); },
              [field, box](StyleRecord& r) { r.Set(field, box->isChecked() ? 1 : 0); },
              [box](QObject* context, std::function<void()> f) { QObject::connect(box, &QCheckBox::toggled, context, f); }};
    }
    case Control::ColorSelector: {
      ColorSelector* selector = Find<ColorSelector>(controls, field);
      return {field, [field, selector](const StyleRecord& r) { selector->SetColor(r.Colour(field)); },
              [field, selector](StyleRecord& r) { r.Set(field, selector->Color()); },
              [selector](QObject* context, std::function<void()> f) {
                QObject::connect(selector, &ColorSelector::ChangeColor, context, f);
              }};
    }
    case Control::ComboBox: {
      EditableCombo* list = Find<EditableCombo>(controls, field);
      // A typed text must never store 0 (no entry) for a setting that has a list.
      list->KeepChoiceWhileTyping();
      return {field,
              [field, list](const StyleRecord& r) {
                list->SetItemIndex(static_cast<int>(std::clamp<std::int64_t>(r.Get(field) - 1, -1, list->count())));
              },
              [field, list](StyleRecord& r) { r.Set(field, list->ItemIndex() + 1); },
              [list](QObject* context, std::function<void()> f) { QObject::connect(list, &EditableCombo::Change, context, f); }};
    }
    case Control::Edit: {
      QLineEdit* edit = Find<QLineEdit>(controls, field);
      return {field, [field, edit](const StyleRecord& r) { edit->setText(QString::fromStdString(r.Text(field))); },
              [field, edit](StyleRecord& r) { r.SetText(field, ToRecordText(edit->text().toStdString())); },
              [edit](QObject* context, std::function<void()> f) { QObject::connect(edit, &QLineEdit::textChanged, context, f); }};
    }
    case Control::None:
      break;
  }
  throw std::logic_error("no control edits " + std::string(Info(field).name));
}

void FieldBindings::Show(const StyleRecord& record) const {
  for (const Binding& b : bindings_) b.show(record);
}

void FieldBindings::Store(StyleRecord& record) const {
  for (const Binding& b : bindings_) b.store(record);
}

void FieldBindings::OnChange(QObject* context, const std::function<void(Field)>& changed) const {
  for (const Binding& b : bindings_) b.onChange(context, [changed, field = b.field] { changed(field); });
}

}  // namespace velmora
