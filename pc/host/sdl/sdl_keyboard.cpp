/*
 * Holds at most one key-down in pending_ until a text event, the next key-down or the timeout in
 * end_of_events turns it into keys in out.keys. Events must come in the order they happened, since
 * text is matched to whatever is pending. Text with nothing pending is typed by itself, unless
 * host_key_text_ marks it as a host key's.
 */
#include "pc/host/sdl/sdl_keyboard.h"

#include "pc/host/code_page_437.h"

namespace pc {

namespace {

// How long a key-down waits for its text once its events are all taken.
constexpr Uint32 kTextPatienceMs = 20;

// SDL sets SDLK_SCANCODE_MASK in codes that have no character; those give 0, while SDLK_a gives
// 'a'.
char32_t character_of(SDL_Keycode code) {
  return code > 0 && !(code & SDLK_SCANCODE_MASK) && code < 0x110000 ? static_cast<char32_t>(code)
                                                                     : 0;
}

void append(std::vector<InputEvent>& to, const std::vector<InputEvent>& keys) {
  to.insert(to.end(), keys.begin(), keys.end());
}

}  // namespace

void SdlKeyboard::key_down(const SDL_KeyboardEvent& event, Output out) {
  // The earlier key goes out first, without text, so the keys keep their order.
  finish_pending(out);
  host_key_text_ = false;
  const PcKey* key = find_key_at(event.keysym.scancode);
  if (!key) return;  // a modifier, or a key the PC lacks
  const Uint16 mod = event.keysym.mod;
  const char32_t layout_character = character_of(event.keysym.sym);
  if (mod & KMOD_RCTRL) {
    const HostKey* host_key = find_host_key(*key, layout_character);
    if (host_key && !event.repeat) out.actions.push_back(host_key->action);
    // Set even for a repeat or an unmatched key, so that its text is dropped too.
    host_key_text_ = true;
    pending_since_ = event.timestamp;
    return;
  }
  KeyStroke stroke;
  stroke.key = key;
  stroke.shift = mod & KMOD_SHIFT;
  stroke.caps_lock = mod & KMOD_CAPS;
  stroke.ctrl = mod & KMOD_LCTRL;
  stroke.alt = mod & KMOD_LALT;
  stroke.right_alt = mod & KMOD_RALT;
  stroke.layout_character = layout_character;
  pending_ = stroke;
  pending_since_ = event.timestamp;
  // Keys that never type text are done at once.
  if (!types_text(*key) && !on_keypad(*key)) finish_pending(out);
}

void SdlKeyboard::text(const SDL_TextInputEvent& event, Output out) {
  const std::u32string typed = decode_utf8(event.text);
  if (pending_) {
    pending_->typed = typed;
    finish_pending(out);
  } else if (host_key_text_) {
    host_key_text_ = false;
  } else {
    append(out.keys, keys_of_text(typed));
  }
}

void SdlKeyboard::end_of_events(Output out) {
  // Unsigned, so it holds across a wrap of the ticks: a key stamped 1000 waits at 1019 and is
  // finished at 1020.
  if (SDL_GetTicks() - pending_since_ < kTextPatienceMs) return;
  finish_pending(out);
  host_key_text_ = false;
}

void SdlKeyboard::forget() {
  pending_.reset();
  host_key_text_ = false;
}

void SdlKeyboard::finish_pending(Output out) {
  if (!pending_) return;
  append(out.keys, keys_of_stroke(*pending_));
  pending_.reset();
}

}  // namespace pc
