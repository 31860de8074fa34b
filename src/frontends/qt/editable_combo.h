#pragma once
// An editable drop-down list. The program sets its selection silently; the
// user's choice of an entry, or typing in its edit field, raises Change.

#include <QComboBox>

namespace velmora {

class EditableCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit EditableCombo(QWidget* parent = nullptr);

  // -1 when no entry is selected, also after the user typed in the edit field
  // (unless the list keeps its choice, below).
  int ItemIndex() const;
  // For a list whose entries are the only values a setting has: typed text that
  // reads as an entry (ignoring case) chooses it, any other text leaves the
  // last chosen entry in force, and when the editing ends the field shows that
  // entry again. Typing still raises Change.
  void KeepChoiceWhileTyping();
  // From the program: fires nothing; an index that names no entry selects none.
  void SetItemIndex(int index);
  // From the program: fire nothing.
  void ClearItems();
  void AddItem(const QString& text);

 signals:
  void Change();

 private:
  bool typed_ = false;
  bool keepsChoice_ = false;
};

}  // namespace velmora
