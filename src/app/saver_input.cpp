#include "saver_input.h"

namespace velmora {

bool SaverInputWatch::EndsSaver(const SaverInput& input) {
  switch (input.kind) {
    case SaverInput::Kind::Key:
      return input.typesCharacter;
    case SaverInput::Kind::PointerEnter:
      pointer_ = Point{input.x, input.y};
      return false;
    case SaverInput::Kind::PointerMotion:
      if (pointer_ && (pointer_->x != input.x || pointer_->y != input.y)) return true;
      pointer_ = Point{input.x, input.y};
      return false;
    case SaverInput::Kind::PointerButton:
      return false;
  }
  return false;
}

}  // namespace velmora
