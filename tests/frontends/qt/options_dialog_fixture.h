#pragma once
// What the options dialog's tests share: the dialog shown over a styles file of
// the test's own, the styles they start from, and the dialog's controls found
// as a user would work them.

#include <QCheckBox>
#include <QMessageBox>
#include <QStyleOptionButton>
#include <QtTest>
#include <vector>

#include "dialog_controls.h"
#include "screens_fixture.h"

namespace velmora::test {

// A click on the box's indicator, as a user makes it.
inline void ClickBox(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

// Custom, A with 60 molecules and B with 40, A selected, the preview box as given.
inline std::vector<StyleRecord> ThreeStyles(bool previewTicked) {
  StyleRecord custom = Style("", 120);
  custom.SetByte(592, 1);
  custom.SetByte(593, previewTicked ? 1 : 0);
  return {custom, Style("A", 60), Style("B", 40)};
}

inline QString Message(QWidget* box) { return qobject_cast<QMessageBox*>(box)->text(); }

// The configuration path without its modal loop: the engine started over file
// (none when empty), the dialog shown.
inline void StartDialog(Screens& s, const std::vector<StyleRecord>& file) {
  if (!file.empty()) WriteStylesFile(s.config.StylesFile(), file);
  s.session.StartEngine();
  s.optionsDialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&s.optionsDialog));
}

// The control that edits field, found by the name the dialog description gives it.
template <typename W = QWidget>
W* FieldControl(OptionsDialog& dialog, Field field) {
  const std::string_view name = ControlName(field);
  return dialog.findChild<W*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace velmora::test
