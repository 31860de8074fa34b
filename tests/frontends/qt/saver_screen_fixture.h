#pragma once
// What the saver screen's tests share: the saver started over one monitor or
// the given ones, its windows on the other monitors, whether the cursor is
// hidden, and a styles record whose picture fails to load.

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QtTest>
#include <string>
#include <vector>

#include "scene_screen.h"
#include "screens_fixture.h"
#include "test_pictures.h"

namespace velmora::test {

// Monitors given as areas: the X server of the tests has one screen.
inline const QList<QRect> kTwoMonitors{QRect(0, 0, 640, 512), QRect(640, 0, 400, 300)};

inline void ShowSaver(Screens& s) {
  s.saverScreen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&s.saverScreen));
}

inline void StartSaver(Screens& s) {
  s.saverScreen.screenSaver.EnterSaverMode();
  ShowSaver(s);
}

inline void StartSaverOn(Screens& s, const QList<QRect>& monitors) {
  s.saverScreen.screenSaver.EnterSaverMode(monitors);
  ShowSaver(s);
}

inline bool CursorHidden() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::BlankCursor;
}

// The saver's windows on the monitors besides the form's, shown or not.
inline std::vector<SceneScreen*> OtherScreens(const QWidget& form) {
  std::vector<SceneScreen*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* screen = qobject_cast<SceneScreen*>(w); screen && screen != &form) found.push_back(screen);
  return found;
}

// A picture that is there but is no JPEG: the start fails on it (a missing one
// gives way to the built-in background instead).
inline StyleRecord WithBrokenPicture(const std::string& file) {
  WriteBytes(file, {'n', 'o'});
  StyleRecord custom = Style("", 120);
  custom.Set(Field::UseCustomImage, 1);
  custom.SetText(Field::CustomImagePath, file);
  return custom;
}

}  // namespace velmora::test
