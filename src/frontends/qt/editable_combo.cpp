#include "editable_combo.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <string>
#include <string_view>
#include <vector>

#include "options_rules.h"

namespace velmora {

EditableCombo::EditableCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Completion would rewrite what the user types before the change is seen.
  setCompleter(nullptr);
  connect(this, &QComboBox::activated, this, [this] {
    typed_ = false;
    emit Change();
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    typed_ = true;
    emit Change();
  });
}

int EditableCombo::ItemIndex() const {
  if (!typed_) return currentIndex();
  if (!keepsChoice_) return -1;
  std::vector<std::string> texts;
  for (int i = 0; i < count(); ++i) texts.push_back(itemText(i).toStdString());
  const std::vector<std::string_view> items(texts.begin(), texts.end());
  return ListChoice(items, currentText().toStdString(), currentIndex());
}

void EditableCombo::KeepChoiceWhileTyping() {
  keepsChoice_ = true;
  connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (!typed_) return;
    const int chosen = ItemIndex();
    const QSignalBlocker blocker(this);
    typed_ = false;
    setCurrentIndex(chosen);
    setEditText(chosen >= 0 ? itemText(chosen) : QString());
  });
}

void EditableCombo::SetItemIndex(int index) {
  const QSignalBlocker blocker(this);
  typed_ = false;
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void EditableCombo::ClearItems() {
  const QSignalBlocker blocker(this);
  typed_ = false;
  clear();
}

void EditableCombo::AddItem(const QString& text) {
  const QSignalBlocker blocker(this);
  addItem(text);
}

}  // namespace velmora
