#pragma once
// What a Wayland key press types, in the keymap the compositor sends: the
// saver ends on keys that type a character, and Shift, Ctrl, arrows or
// function keys alone type none.

#include <cstdint>
#include <memory>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace velmora {

class KeyboardText {
 public:
  KeyboardText();
  ~KeyboardText();
  KeyboardText(const KeyboardText&) = delete;
  KeyboardText& operator=(const KeyboardText&) = delete;

  // The keymap event: a text keymap of size bytes in the descriptor, which
  // this takes and closes. False when it cannot be read.
  bool SetKeymap(int descriptor, std::uint32_t size);
  // The modifiers event, as the compositor sends it.
  void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  // Whether the key (an evdev code, as wl_keyboard gives it) types a
  // character with the current modifiers; false before any keymap.
  bool TypesCharacter(std::uint32_t key) const;

 private:
  struct Free {
    void operator()(xkb_context* p) const;
    void operator()(xkb_keymap* p) const;
    void operator()(xkb_state* p) const;
  };
  std::unique_ptr<xkb_context, Free> context_;
  std::unique_ptr<xkb_keymap, Free> keymap_;
  std::unique_ptr<xkb_state, Free> state_;
};

}  // namespace velmora
