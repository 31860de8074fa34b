#pragma once
// Which input ends the saver, toolkit-free: every front end reports its key
// presses and pointer positions here and ends the saver when told. A key that
// types a character ends it (Shift, Ctrl, arrows and function keys alone do
// not); so does the pointer standing anywhere but where it was first seen,
// one pixel being enough. Buttons pressed without motion do not.

#include <cstdint>
#include <optional>

namespace velmora {

struct SaverInput {
  enum class Kind {
    Key,            // a key pressed
    PointerEnter,   // the pointer came onto a surface: a new reference point
    PointerMotion,  // the pointer stands at (x, y)
    PointerButton,  // a button pressed or released
  };
  Kind kind = Kind::Key;
  bool typesCharacter = false;  // Key: the key gives text in the current layout
  std::int32_t x = 0;           // PointerEnter, PointerMotion: pixels, in the
  std::int32_t y = 0;           // surface's or the screen's frame, one per watch
};

class SaverInputWatch {
 public:
  // Whether this input ends the saver. Motion before any reference point only
  // sets it: a window that appears under a still pointer is told where the
  // pointer is, which is no movement.
  bool EndsSaver(const SaverInput& input);

 private:
  struct Point {
    std::int32_t x;
    std::int32_t y;
  };
  std::optional<Point> pointer_;
};

}  // namespace velmora
