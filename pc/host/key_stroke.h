// A key struck on the desktop, made into the keys a PC's keyboard driver would buffer: the
// scan code from the key's place, the character from what the desktop's layout types there,
// as a keyboard driver for the user's country would give it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pc/host/input_event.h"
#include "pc/host/pc_keys.h"

namespace pc {

// What a host learns of one key-down.
struct KeyStroke {
  const PcKey* key = nullptr;  // the PC key at the struck place
  bool shift = false;
  bool caps_lock = false;
  bool ctrl = false;
  bool alt = false;
  // Right Alt, where the host cannot tell whether the layout makes it AltGr: it is Alt when
  // the key types its own character, AltGr when it types another.
  bool right_alt = false;
  // What the key types in the layout with no modifier, as the window library's key code or
  // a browser's key name tells it ('q' for the A place of AZERTY); 0 when it is no character.
  char32_t layout_character = 0;
  // The text the layout typed for this stroke, dead keys composed; nothing when it typed none
  // (a dead key, or a key that types no text).
  std::optional<std::u32string> typed;
};

// The keys the stroke puts in the BIOS buffer, in order: none for a dead key or a character
// that code page 437 lacks (a character code of 0 would read as an extended key).
//   - Ctrl or Alt held: the PC's scan code with them; Alt gives no character, Ctrl the control
//     code of the letter the layout puts there.
//   - A text typed: each of its characters in code page 437, with the key's own scan code.
//   - No text: keys outside the typing area give their own character (Return 0Dh, F1 none);
//     the keypad's digits, the desktop's Num Lock being off, are its cursor keys.
std::vector<InputEvent> keys_of_stroke(const KeyStroke& stroke);

// Text that arrived without a key (an input method's): its characters, with scan code 0 as
// the PC gives a character typed as its code on the keypad.
std::vector<InputEvent> keys_of_text(const std::u32string& text);

}  // namespace pc
