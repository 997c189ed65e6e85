// The keys of the standard PC keyboard: their places, their scan codes, and the characters
// the BIOS gives for them on the US layout with and without Shift. A key's name is the one a
// desktop's key table gives it ("Return", "Keypad 7"), so that a host and an input script
// speak of keys the same way. Its place is named twice, as hosts learn it: as its usage on
// the USB keyboard page (the window library's scan codes) and as a browser's
// KeyboardEvent.code; both name where the key lies, whatever the layout prints on it.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

struct PcKey {
  const char* name;         // "A", "1", "Return", "F1", "Up", ...
  std::uint16_t usb_usage;  // the key's place: its usage on the USB keyboard page
  const char* web_code;     // the key's place as a browser names it: "KeyA", "Digit1", ...
  std::uint8_t scan_code;
  std::uint8_t normal;   // character without Shift; 0 for keys without one
  std::uint8_t shifted;  // character with Shift
  bool letter;           // Caps Lock turns letters only
};

// A key by its name, case not minded.
const PcKey* find_key(std::string_view name);
// The key at a place: by its USB usage, or by a browser's KeyboardEvent.code.
const PcKey* find_key_at(int usb_usage);
const PcKey* find_key_at_code(std::string_view code);
// The key whose plain or shifted character is `c` on the US layout.
const PcKey* find_key_for_character(char c);

// A key of the numeric keypad.
bool on_keypad(const PcKey& key);
// A key of the typing area, whose character the desktop's layout decides: letters, digits,
// signs and Space. Keys such as Return, the function keys and the keypad's are not.
bool types_text(const PcKey& key);

// The character code a key gives with the modifiers held, on the US layout.
std::uint8_t key_character(const PcKey& key, bool shift, bool caps_lock, bool ctrl, bool alt);

// The scan code the BIOS gives for a key with the modifiers held: the function keys, the
// digit row with Alt and the cursor keys with Ctrl have codes of their own; Alt wins over
// Ctrl, and Ctrl over Shift. Other keys keep their own code.
std::uint8_t key_scan_code(const PcKey& key, bool shift, bool ctrl, bool alt);

}  // namespace pc
