// The keys of the standard PC keyboard: their scan codes, and the characters the BIOS
// gives for them with and without Shift. A key's name is the one a desktop's key table
// gives it ("Return", "Keypad 7"), so that a host and an input script speak of keys the
// same way.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

struct PcKey {
  const char* name;  // "A", "1", "Return", "F1", "Up", ...
  std::uint8_t scan_code;
  std::uint8_t normal;   // character without Shift; 0 for keys without one
  std::uint8_t shifted;  // character with Shift
  bool letter;           // Caps Lock turns letters only
};

// A key by its name, case not minded.
const PcKey* find_key(std::string_view name);
// The key whose plain or shifted character is `c`.
const PcKey* find_key_for_character(char c);

// The character code a key gives with the modifiers held.
std::uint8_t key_character(const PcKey& key, bool shift, bool caps_lock, bool ctrl, bool alt);

// The scan code the BIOS gives for a key with the modifiers held: the function keys, the
// digit row with Alt and the cursor keys with Ctrl have codes of their own; Alt wins over
// Ctrl, and Ctrl over Shift. Other keys keep their own code.
std::uint8_t key_scan_code(const PcKey& key, bool shift, bool ctrl, bool alt);

}  // namespace pc
