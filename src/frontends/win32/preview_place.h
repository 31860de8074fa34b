#pragma once
// Where the options dialog's preview goes.

#include <windows.h>

namespace velmora {

// In the dialog's client pixels: from the left and top of the template's place
// for the preview (a control laid out in dialog units beside the page control)
// to the client's right and bottom edges.
RECT PreviewPlace(HWND dialog, HWND place);

}  // namespace velmora
