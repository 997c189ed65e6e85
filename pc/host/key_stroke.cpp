/*
 * Turns one key-down, or text without a key, into the events a PC program would read.
 * keys_of_stroke decides in order: Ctrl or Alt first, then the text the layout typed, then the
 * key's own character from the US table. The key's place gives the scan code throughout.
 */
#include "pc/host/key_stroke.h"

#include "pc/host/code_page_437.h"

namespace pc {

namespace {

char32_t lower_case(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

// Right Alt that typed the key's own character, as Alt+key does on a desktop that ignores
// Alt for text: Alt, not AltGr.
bool right_alt_is_alt(const KeyStroke& s) {
  // Compared without case, so Shift and Caps Lock do not matter: on a key whose layout character
  // is 'q', a typed "Q" means Alt and "@" means AltGr.
  return s.right_alt && s.typed && s.typed->size() == 1 && s.layout_character != 0 &&
         lower_case((*s.typed)[0]) == lower_case(s.layout_character);
}

std::uint8_t control_character(const KeyStroke& s) {
  const char32_t letter = lower_case(s.layout_character);
  // Follows the layout, not the place: 'q' gives 11h even on the key the US layout calls A. Other
  // characters fall back on the US table.
  if (letter >= U'a' && letter <= U'z') return static_cast<std::uint8_t>(letter - U'a' + 1);
  return key_character(*s.key, s.shift, s.caps_lock, true, false);
}

// The characters of `text` that code page 437 has, each a key with `scan_code`.
std::vector<InputEvent> keys_typing(const std::u32string& text, std::uint8_t scan_code) {
  std::vector<InputEvent> keys;
  for (const char32_t c : text)
    if (const std::optional<std::uint8_t> code = code_page_437(c))
      keys.push_back(InputEvent::key_struck(scan_code, *code));
  return keys;
}

}  // namespace

std::vector<InputEvent> keys_of_stroke(const KeyStroke& s) {
  if (!s.key) return {};
  const PcKey& key = *s.key;
  const bool typing = types_text(key);
  const bool alt = s.alt || right_alt_is_alt(s) || (s.right_alt && !typing);
  if (s.ctrl || alt) {
    const std::uint8_t character = alt ? 0 : control_character(s);
    return {InputEvent::key_struck(key_scan_code(key, s.shift, s.ctrl, alt), character)};
  }
  const std::uint8_t scan_code = key_scan_code(key, s.shift, false, false);
  if (s.typed && !s.typed->empty()) return keys_typing(*s.typed, scan_code);
  // A typing key without text is a dead key; its accent arrives composed with a later stroke.
  if (typing) return {};
  const bool keypad_digit =
      on_keypad(key) && (key.normal == '.' || (key.normal >= '0' && key.normal <= '9'));
  // With no text typed, keypad 7 gives scan code 47h and character 0, which reads as Home; keypad
  // + keeps its '+'.
  const std::uint8_t character =
      keypad_digit ? 0 : key_character(key, s.shift, s.caps_lock, false, false);
  return {InputEvent::key_struck(scan_code, character)};
}

std::vector<InputEvent> keys_of_text(const std::u32string& text) {
  return keys_typing(text, 0);
}

}  // namespace pc
