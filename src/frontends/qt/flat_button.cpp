#include "flat_button.h"

namespace velmora {

// Face 0x00D1D8DB, pressed 0x00B59285, hot 0x00D2BDB6, light edge 0x00B59284 and
// shadow edge 0x00B59285 as 0x00BBGGRR, written here as #RRGGBB; black caption.
FlatButton::FlatButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  // A button of a sheet is pressed by its own click or Space, never by Enter in a
  // list or box of the dialog: an auto-default button becomes the dialog's default.
  setAutoDefault(false);
  setFlat(true);
  setStyleSheet(QStringLiteral(
      "QPushButton { background-color: #dbd8d1; color: black; border: 1px solid;"
      " border-color: #8492b5 #8592b5 #8592b5 #8492b5; padding: 2px 8px; }"
      " QPushButton:hover { background-color: #b6bdd2; }"
      " QPushButton:pressed { background-color: #8592b5; }"));
}

}  // namespace velmora
