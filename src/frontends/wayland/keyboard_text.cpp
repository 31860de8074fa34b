#include "keyboard_text.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

namespace velmora {

namespace {

// XKB key codes are evdev codes moved past the eight that X11 reserved.
constexpr std::uint32_t kEvdevOffset = 8;

}  // namespace

void KeyboardText::Free::operator()(xkb_context* p) const { xkb_context_unref(p); }
void KeyboardText::Free::operator()(xkb_keymap* p) const { xkb_keymap_unref(p); }
void KeyboardText::Free::operator()(xkb_state* p) const { xkb_state_unref(p); }

KeyboardText::KeyboardText() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

KeyboardText::~KeyboardText() = default;

bool KeyboardText::SetKeymap(int descriptor, std::uint32_t size) {
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  close(descriptor);
  if (text == MAP_FAILED || !context_) return false;
  // The size counts the text's closing zero.
  keymap_.reset(xkb_keymap_new_from_buffer(context_.get(), static_cast<const char*>(text), size - 1,
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
  munmap(text, size);
  state_.reset(keymap_ ? xkb_state_new(keymap_.get()) : nullptr);
  return state_ != nullptr;
}

void KeyboardText::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                std::uint32_t group) {
  if (state_) xkb_state_update_mask(state_.get(), depressed, latched, locked, 0, 0, group);
}

bool KeyboardText::TypesCharacter(std::uint32_t key) const {
  if (!state_) return false;
  char text[8];
  return xkb_state_key_get_utf8(state_.get(), key + kEvdevOffset, text, sizeof text) > 0;
}

}  // namespace velmora
