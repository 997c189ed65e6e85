/*
 * Holds one fixed table of the PC's keys and answers questions about it. The find functions scan
 * it from the top by name, place or character and return a pointer into it, or null when no row
 * matches. The other functions take such a row and work out its class, its character or its scan
 * code with the modifiers held. Nothing here changes at run time, so the pointers stay good for
 * the whole run.
 */
#include "pc/host/pc_keys.h"

#include "pc/text/text_fields.h"

namespace pc {

namespace {

// Columns follow PcKey: name, USB usage, browser code, scan code, plain and shifted character,
// letter. The order of rows matters to find_key_for_character, which takes the first match: the
// digit row stands before the keypad, so '7' finds the key above the letters, and Backslash stands
// before the 102nd key, which has the same characters. Scan codes are not unique either: Return
// and Keypad Enter share 1Ch, and Home and Keypad 7 share 47h.
constexpr PcKey kKeys[] = {
    {"Escape", 0x29, "Escape", 0x01, 0x1B, 0x1B, false},
    {"1", 0x1E, "Digit1", 0x02, '1', '!', false},
    {"2", 0x1F, "Digit2", 0x03, '2', '@', false},
    {"3", 0x20, "Digit3", 0x04, '3', '#', false},
    {"4", 0x21, "Digit4", 0x05, '4', '$', false},
    {"5", 0x22, "Digit5", 0x06, '5', '%', false},
    {"6", 0x23, "Digit6", 0x07, '6', '^', false},
    {"7", 0x24, "Digit7", 0x08, '7', '&', false},
    {"8", 0x25, "Digit8", 0x09, '8', '*', false},
    {"9", 0x26, "Digit9", 0x0A, '9', '(', false},
    {"0", 0x27, "Digit0", 0x0B, '0', ')', false},
    {"-", 0x2D, "Minus", 0x0C, '-', '_', false},
    {"=", 0x2E, "Equal", 0x0D, '=', '+', false},
    {"Backspace", 0x2A, "Backspace", 0x0E, 0x08, 0x08, false},
    {"Tab", 0x2B, "Tab", 0x0F, 0x09, 0x09, false},
    {"Q", 0x14, "KeyQ", 0x10, 'q', 'Q', true},
    {"W", 0x1A, "KeyW", 0x11, 'w', 'W', true},
    {"E", 0x08, "KeyE", 0x12, 'e', 'E', true},
    {"R", 0x15, "KeyR", 0x13, 'r', 'R', true},
    {"T", 0x17, "KeyT", 0x14, 't', 'T', true},
    {"Y", 0x1C, "KeyY", 0x15, 'y', 'Y', true},
    {"U", 0x18, "KeyU", 0x16, 'u', 'U', true},
    {"I", 0x0C, "KeyI", 0x17, 'i', 'I', true},
    {"O", 0x12, "KeyO", 0x18, 'o', 'O', true},
    {"P", 0x13, "KeyP", 0x19, 'p', 'P', true},
    {"[", 0x2F, "BracketLeft", 0x1A, '[', '{', false},
    {"]", 0x30, "BracketRight", 0x1B, ']', '}', false},
    {"Return", 0x28, "Enter", 0x1C, 0x0D, 0x0D, false},
    {"A", 0x04, "KeyA", 0x1E, 'a', 'A', true},
    {"S", 0x16, "KeyS", 0x1F, 's', 'S', true},
    {"D", 0x07, "KeyD", 0x20, 'd', 'D', true},
    {"F", 0x09, "KeyF", 0x21, 'f', 'F', true},
    {"G", 0x0A, "KeyG", 0x22, 'g', 'G', true},
    {"H", 0x0B, "KeyH", 0x23, 'h', 'H', true},
    {"J", 0x0D, "KeyJ", 0x24, 'j', 'J', true},
    {"K", 0x0E, "KeyK", 0x25, 'k', 'K', true},
    {"L", 0x0F, "KeyL", 0x26, 'l', 'L', true},
    {";", 0x33, "Semicolon", 0x27, ';', ':', false},
    {"'", 0x34, "Quote", 0x28, '\'', '"', false},
    {"`", 0x35, "Backquote", 0x29, '`', '~', false},
    {"\\", 0x31, "Backslash", 0x2B, '\\', '|', false},
    {"Z", 0x1D, "KeyZ", 0x2C, 'z', 'Z', true},
    {"X", 0x1B, "KeyX", 0x2D, 'x', 'X', true},
    {"C", 0x06, "KeyC", 0x2E, 'c', 'C', true},
    {"V", 0x19, "KeyV", 0x2F, 'v', 'V', true},
    {"B", 0x05, "KeyB", 0x30, 'b', 'B', true},
    {"N", 0x11, "KeyN", 0x31, 'n', 'N', true},
    {"M", 0x10, "KeyM", 0x32, 'm', 'M', true},
    {",", 0x36, "Comma", 0x33, ',', '<', false},
    {".", 0x37, "Period", 0x34, '.', '>', false},
    {"/", 0x38, "Slash", 0x35, '/', '?', false},
    // The 102-key keyboard's key between Left Shift and Z (< > on many layouts).
    {"102nd", 0x64, "IntlBackslash", 0x56, '\\', '|', false},
    {"Space", 0x2C, "Space", 0x39, ' ', ' ', false},
    {"F1", 0x3A, "F1", 0x3B, 0, 0, false},
    {"F2", 0x3B, "F2", 0x3C, 0, 0, false},
    {"F3", 0x3C, "F3", 0x3D, 0, 0, false},
    {"F4", 0x3D, "F4", 0x3E, 0, 0, false},
    {"F5", 0x3E, "F5", 0x3F, 0, 0, false},
    {"F6", 0x3F, "F6", 0x40, 0, 0, false},
    {"F7", 0x40, "F7", 0x41, 0, 0, false},
    {"F8", 0x41, "F8", 0x42, 0, 0, false},
    {"F9", 0x42, "F9", 0x43, 0, 0, false},
    {"F10", 0x43, "F10", 0x44, 0, 0, false},
    {"F11", 0x44, "F11", 0x85, 0, 0, false},
    {"F12", 0x45, "F12", 0x86, 0, 0, false},
    {"Home", 0x4A, "Home", 0x47, 0, 0, false},
    {"Up", 0x52, "ArrowUp", 0x48, 0, 0, false},
    {"PageUp", 0x4B, "PageUp", 0x49, 0, 0, false},
    {"Left", 0x50, "ArrowLeft", 0x4B, 0, 0, false},
    {"Right", 0x4F, "ArrowRight", 0x4D, 0, 0, false},
    {"End", 0x4D, "End", 0x4F, 0, 0, false},
    {"Down", 0x51, "ArrowDown", 0x50, 0, 0, false},
    {"PageDown", 0x4E, "PageDown", 0x51, 0, 0, false},
    {"Insert", 0x49, "Insert", 0x52, 0, 0, false},
    {"Delete", 0x4C, "Delete", 0x53, 0, 0, false},
    // The keypad, as with Num Lock on (the PC's usual start): digits and signs.
    {"Keypad 7", 0x5F, "Numpad7", 0x47, '7', '7', false},
    {"Keypad 8", 0x60, "Numpad8", 0x48, '8', '8', false},
    {"Keypad 9", 0x61, "Numpad9", 0x49, '9', '9', false},
    {"Keypad -", 0x56, "NumpadSubtract", 0x4A, '-', '-', false},
    {"Keypad 4", 0x5C, "Numpad4", 0x4B, '4', '4', false},
    {"Keypad 5", 0x5D, "Numpad5", 0x4C, '5', '5', false},
    {"Keypad 6", 0x5E, "Numpad6", 0x4D, '6', '6', false},
    {"Keypad +", 0x57, "NumpadAdd", 0x4E, '+', '+', false},
    {"Keypad 1", 0x59, "Numpad1", 0x4F, '1', '1', false},
    {"Keypad 2", 0x5A, "Numpad2", 0x50, '2', '2', false},
    {"Keypad 3", 0x5B, "Numpad3", 0x51, '3', '3', false},
    {"Keypad 0", 0x62, "Numpad0", 0x52, '0', '0', false},
    {"Keypad .", 0x63, "NumpadDecimal", 0x53, '.', '.', false},
    {"Keypad *", 0x55, "NumpadMultiply", 0x37, '*', '*', false},
    {"Keypad /", 0x54, "NumpadDivide", 0x35, '/', '/', false},
    {"Keypad Enter", 0x58, "NumpadEnter", 0x1C, 0x0D, 0x0D, false},
};

}  // namespace

const PcKey* find_key(std::string_view name) {
  for (const PcKey& key : kKeys)
    if (same_name(key.name, name)) return &key;
  return nullptr;
}

const PcKey* find_key_at(int usb_usage) {
  // The ISO keyboard's key left of Return (# ' on a UK layout) is the PC's 2Bh as well.
  constexpr int kNonUsHash = 0x32, kBackslash = 0x31;
  // The table has no row for usage 32h, so without this step that key would not be found.
  if (usb_usage == kNonUsHash) usb_usage = kBackslash;
  for (const PcKey& key : kKeys)
    if (key.usb_usage == usb_usage) return &key;
  return nullptr;
}

const PcKey* find_key_at_code(std::string_view code) {
  for (const PcKey& key : kKeys)
    if (code == key.web_code) return &key;
  return nullptr;
}

bool on_keypad(const PcKey& key) {
  // The keypad's usages run without a gap from / (54h) to the decimal point (63h). The 102nd key
  // follows at 64h and must stay outside, as it types text.
  return key.usb_usage >= 0x54 && key.usb_usage <= 0x63;
}

bool types_text(const PcKey& key) {
  // Printable ASCII only: the lower bound leaves out keys without a character (0) as well as
  // Escape, Backspace, Tab and Return, whose characters are control codes. The keypad has
  // printable characters too and so needs its own test.
  return key.normal >= 0x20 && key.normal < 0x7F && !on_keypad(key);
}

const PcKey* find_key_for_character(char c) {
  // Both characters count, so '?' and '/' find the same key; the caller has to work out for itself
  // whether Shift is needed. The casts keep the comparison unsigned where char is signed.
  for (const PcKey& key : kKeys)
    if (key.normal == static_cast<std::uint8_t>(c) || key.shifted == static_cast<std::uint8_t>(c))
      return &key;
  return nullptr;
}

std::uint8_t key_character(const PcKey& key, bool shift, bool caps_lock, bool ctrl, bool alt) {
  if (alt) return 0;
  // Letters give 1 to 26, so Ctrl+C is 'c' - 'a' + 1 = 3. Other keys keep their plain character,
  // and neither Shift nor Caps Lock plays a part.
  if (ctrl) return key.letter ? static_cast<std::uint8_t>(key.normal - 'a' + 1) : key.normal;
  // On letters Shift and Caps Lock cancel each other: both held give 'a', either alone 'A'. On
  // other keys Caps Lock is ignored, so '1' stays '1'.
  const bool upper = key.letter ? shift != caps_lock : shift;
  return upper ? key.shifted : key.normal;
}

std::uint8_t key_scan_code(const PcKey& key, bool shift, bool ctrl, bool alt) {
  const int code = key.scan_code;
  // Picks one code by the rule that Alt wins over Ctrl and Ctrl over Shift; with none held, the
  // key's own code.
  const auto pick = [&](int with_shift, int with_ctrl, int with_alt) {
    return static_cast<std::uint8_t>(alt ? with_alt : ctrl ? with_ctrl : shift ? with_shift : code);
  };
  if (code >= 0x3B && code <= 0x44) {  // F1 to F10
    const int n = code - 0x3B;
    // Each modifier has its own run of ten codes in key order. F3 is 3Dh, so n is 2: Shift gives
    // 56h, Ctrl 60h, Alt 6Ah.
    return pick(0x54 + n, 0x5E + n, 0x68 + n);
  }
  if (code == 0x85 || code == 0x86) {  // F11 and F12
    const int n = code - 0x85;
    // The two keys alternate by modifier in pairs: F12 has n = 1 and gives 88h with Shift, 8Ah
    // with Ctrl, 8Ch with Alt.
    return pick(0x87 + n, 0x89 + n, 0x8B + n);
  }
  // The function keys have no character either, so they must be dealt with above, before this
  // test.
  if (key.normal == 0) {  // the cursor keys; the keypad's share their codes but give digits
    constexpr std::uint8_t kWithCtrl[][2] = {{0x4B, 0x73}, {0x4D, 0x74}, {0x4F, 0x75},
                                             {0x51, 0x76}, {0x47, 0x77}, {0x49, 0x84}};
    // Only Ctrl changes the code: Left (4Bh) becomes 73h, while Shift or Alt leaves it at 4Bh. Up,
    // Down, Insert and Delete are not in the list and keep their code whatever is held.
    for (const auto& [plain, with_ctrl] : kWithCtrl)
      if (plain == code) return pick(code, with_ctrl, code);
    return key.scan_code;
  }
  // Only Alt changes these: '1' (02h) gives 78h, '3' (04h) gives 7Ah and '=' (0Dh) gives 83h.
  if (code >= 0x02 && code <= 0x0D) return pick(code, code, 0x78 + code - 0x02);  // 1 to 0, - =
  return key.scan_code;
}

}  // namespace pc
