// Keys struck on desktops of several layouts, as the PC's keyboard driver for the country
// would buffer them: the scan code of the key's place, the character the layout types.
#include "pc/host/key_stroke.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using pc::KeyStroke;

// One buffered key as the two bytes compared here. The defaulted operator== lets whole vectors of
// them be compared, so order and count matter as well as the values.
struct Buffered {
  std::uint8_t scan_code, character;
  bool operator==(const Buffered&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Buffered's namespace.
// The int casts keep the bytes from being written as raw characters: {0x10, 'a'} prints as {10h,
// 61h}.
void PrintTo(const Buffered& k, std::ostream* out) {
  *out << std::hex << "{" << int{k.scan_code} << "h, " << int{k.character} << "h}";
}

// Cuts the events down to their two bytes, in order. EXPECT_EQ rather than ASSERT_EQ, which can't
// be used in a function that returns a value; an event of another kind is reported and still adds
// its entry.
std::vector<Buffered> buffered(const std::vector<pc::InputEvent>& events) {
  std::vector<Buffered> keys;
  for (const pc::InputEvent& e : events) {
    EXPECT_EQ(e.kind, pc::InputEvent::Kind::key);
    keys.push_back({e.scan_code, e.character});
  }
  return keys;
}

struct StrokeCase {
  const char* what;
  const char* place;  // the key's name, which is its place on the PC keyboard
  // Empty when the desktop made no text. It can hold several characters: U"^ " on Space gives two
  // entries, both with scan code 39h.
  std::optional<std::u32string> typed;
  // Zero where the key has none. With Ctrl it alone gives the character: typed is empty, and 'a'
  // at the place of Q gives 01h, where the place's own letter would give 11h.
  char32_t layout_character;
  // Right Alt has its own flag because it may act as AltGr or as plain Alt, and only the typed
  // text tells which.
  bool shift, ctrl, alt, right_alt;
  // Empty when the stroke buffers nothing, as for a dead key or a character the PC lacks.
  std::vector<Buffered> keys;
};

// Characters beyond ASCII are expected in code page 437: é is 82h, ü 81h, £ 9Ch. The scan code
// stays that of the place, so 'a' struck at Q gives 10h, not 1Eh.
TEST(KeyStroke, TheScanCodeComesFromThePlaceAndTheCharacterFromTheLayout) {
  // The Right Alt rows tell four outcomes apart. Text other than the layout character is kept, as
  // '@' on the key of 0. Text equal to it counts as Alt, so 1 gives {78h, 0} instead of scan code
  // 02h. No text on a key with a layout character buffers nothing, and no text on a key without
  // one, F1, is Alt+F1.
  const StrokeCase cases[] = {
      {"AZERTY: the key marked A", "Q", U"a", U'a', false, false, false, false, {{0x10, 'a'}}},
      {"AZERTY: the key marked Q", "A", U"q", U'q', false, false, false, false, {{0x1E, 'q'}}},
      {"AZERTY: é on the key of 2", "2", U"é", U'2', false, false, false, false, {{0x03, 0x82}}},
      {"AZERTY: Shift+2 is the digit", "2", U"2", U'2', true, false, false, false, {{0x03, '2'}}},
      {"AZERTY: Shift+! is §", "/", U"§", U'!', true, false, false, false, {{0x35, 0x15}}},
      {"AZERTY: AltGr+à is @", "0", U"@", U'0', false, false, false, true, {{0x0B, '@'}}},
      {"AZERTY: AltGr+E is €, which the PC lacks", "E", U"€", U'e', false, false, false, true, {}},
      {"AZERTY: the dead circumflex types nothing yet",
       "[",
       std::nullopt,
       0,
       false,
       false,
       false,
       false,
       {}},
      {"AZERTY: then E gives ê", "E", U"ê", U'e', false, false, false, false, {{0x12, 0x88}}},
      {"QWERTZ: the key marked Z", "Y", U"z", U'z', false, false, false, false, {{0x15, 'z'}}},
      {"QWERTZ: ü", "[", U"ü", U'ü', false, false, false, false, {{0x1A, 0x81}}},
      {"QWERTZ: Shift+ü", "[", U"Ü", U'ü', true, false, false, false, {{0x1A, 0x9A}}},
      {"UK: £ on Shift+3", "3", U"£", U'3', true, false, false, false, {{0x04, 0x9C}}},
      {"Ctrl with the layout's letter",
       "Q",
       std::nullopt,
       U'a',
       false,
       true,
       false,
       false,
       {{0x10, 0x01}}},
      {"Alt: no character, whatever text the desktop made",
       "Q",
       U"a",
       U'a',
       false,
       false,
       true,
       false,
       {{0x10, 0}}},
      {"Right Alt typing the key's own letter is Alt",
       "A",
       U"a",
       U'a',
       false,
       false,
       false,
       true,
       {{0x1E, 0}}},
      {"Right Alt on the digit row is Alt's code",
       "1",
       U"1",
       U'1',
       false,
       false,
       false,
       true,
       {{0x78, 0}}},
      {"Right Alt with a key that types nothing: a dead key",
       "2",
       std::nullopt,
       U'2',
       false,
       false,
       false,
       true,
       {}},
      {"Right Alt with F1 is Alt+F1",
       "F1",
       std::nullopt,
       0,
       false,
       false,
       false,
       true,
       {{0x68, 0}}},
      {"Return types no text and keeps its character",
       "Return",
       std::nullopt,
       0,
       false,
       false,
       false,
       false,
       {{0x1C, 0x0D}}},
      {"F12 reaches the program", "F12", std::nullopt, 0, false, false, false, false, {{0x86, 0}}},
      {"Shift+F11", "F11", std::nullopt, 0, true, false, false, false, {{0x87, 0}}},
      {"the keypad's 7 with the desktop's Num Lock on",
       "Keypad 7",
       U"7",
       U'7',
       false,
       false,
       false,
       false,
       {{0x47, '7'}}},
      {"and off: Home", "Keypad 7", std::nullopt, 0, false, false, false, false, {{0x47, 0}}},
      {"the keypad's Enter",
       "Keypad Enter",
       std::nullopt,
       0,
       false,
       false,
       false,
       false,
       {{0x1C, 0x0D}}},
      {"a dead key before a key it does not compose with",
       "Space",
       U"^ ",
       U' ',
       false,
       false,
       false,
       false,
       {{0x39, '^'}, {0x39, ' '}}},
  };
  for (const StrokeCase& c : cases) {
    // Names the case in every failure below, including those raised inside buffered().
    SCOPED_TRACE(c.what);
    KeyStroke stroke;
    stroke.key = pc::find_key(c.place);
    // An unknown place ends the test here, before a null key can reach keys_of_stroke().
    ASSERT_NE(stroke.key, nullptr) << c.place;
    stroke.typed = c.typed;
    stroke.layout_character = c.layout_character;
    stroke.shift = c.shift;
    stroke.ctrl = c.ctrl;
    stroke.alt = c.alt;
    stroke.right_alt = c.right_alt;
    EXPECT_EQ(buffered(pc::keys_of_stroke(stroke)), c.keys);
  }
}

// The € in the middle gives no entry at all, not a blank or a zero, and the characters around it
// keep their order.
TEST(KeyStroke, TextWithoutAKeyComesWithScanCodeZeroAndLeavesOutWhatThePcLacks) {
  EXPECT_EQ(buffered(pc::keys_of_text(U"é€a")), (std::vector<Buffered>{{0, 0x82}, {0, 'a'}}));
}

}  // namespace
