#include "preview_place.h"

namespace velmora {

RECT PreviewPlace(HWND dialog, HWND place) {
  RECT area{};
  ::GetWindowRect(place, &area);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
  RECT client{};
  ::GetClientRect(dialog, &client);
  return RECT{area.left, area.top, client.right, client.bottom};
}

}  // namespace velmora
