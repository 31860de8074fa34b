#include "field_bindings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <stdexcept>

#include "color_selector.h"
#include "editable_combo.h"

namespace velmora {

std::string ToRecordText(const QString& text) {
  QString cut = text.left(static_cast<qsizetype>(kTextCapacity));
  QByteArray bytes = cut.toUtf8();
  while (bytes.size() > static_cast<qsizetype>(kTextCapacity)) {
    cut.chop(1);
    bytes = cut.toUtf8();
  }
  return bytes.toStdString();
}

void FieldBindings::Bind(Field field, QSlider* bar) {
  bindings_.push_back({field, [field, bar](const StyleRecord& r) { bar->setValue(r.Int(field)); },
                       [field, bar](StyleRecord& r) { r.Set(field, bar->value()); }});
}

void FieldBindings::Bind(Field field, QCheckBox* box) {
  bindings_.push_back({field, [field, box](const StyleRecord& r) { box->setChecked(r.Flag(field)); },
                       [field, box](StyleRecord& r) { r.Set(field, box->isChecked() ? 1 : 0); }});
}

void FieldBindings::Bind(Field field, ColorSelector* selector) {
  bindings_.push_back({field, [field, selector](const StyleRecord& r) { selector->SetColor(r.Colour(field)); },
                       [field, selector](StyleRecord& r) { r.Set(field, selector->Color()); }});
}

void FieldBindings::Bind(Field field, EditableCombo* list) {
  bindings_.push_back({field,
                       [field, list](const StyleRecord& r) {
                         list->SetItemIndex(static_cast<int>(std::clamp<std::int64_t>(r.Get(field) - 1, -1, list->count())));
                       },
                       [field, list](StyleRecord& r) { r.Set(field, list->ItemIndex() + 1); }});
}

void FieldBindings::Bind(Field field, QLineEdit* edit) {
  bindings_.push_back({field, [field, edit](const StyleRecord& r) { edit->setText(QString::fromStdString(r.Text(field))); },
                       [field, edit](StyleRecord& r) { r.SetText(field, ToRecordText(edit->text())); }});
}

const FieldBindings::Binding& FieldBindings::Of(Field field) const {
  const auto found = std::find_if(bindings_.begin(), bindings_.end(), [field](const Binding& b) { return b.field == field; });
  if (found == bindings_.end()) throw std::logic_error("no control shows this field");
  return *found;
}

void FieldBindings::Show(const StyleRecord& record) const {
  for (Field field : kDialogFieldOrder) Of(field).show(record);
}

void FieldBindings::Store(StyleRecord& record) const {
  for (Field field : kDialogFieldOrder) Of(field).store(record);
}

}  // namespace velmora
