// The PC's keys as a host strikes them: the character with Shift, Caps Lock, Ctrl and Alt,
// and the scan codes the BIOS gives with them.
#include "pc/host/pc_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// For letters Caps Lock reverses Shift, so both together give 'a' again, while '1' with both is
// still '!'. Ctrl gives a letter its number in the alphabet, 01h for A and 1Ah for Z, and Alt
// gives 0.
TEST(PcKeys, LettersFollowShiftAndCapsLockOtherKeysOnlyShift) {
  struct Case {
    const char* key;
    bool shift, caps_lock, ctrl, alt;
    // 0 stands for no character, as for F1 or a letter with Alt.
    unsigned char character;
  } cases[] = {
      {"A", false, false, false, false, 'a'},
      {"A", true, false, false, false, 'A'},
      {"A", false, true, false, false, 'A'},
      {"A", true, true, false, false, 'a'},
      {"1", false, true, false, false, '1'},
      {"1", true, false, false, false, '!'},
      {"1", true, true, false, false, '!'},
      {"A", false, false, true, false, 0x01},
      {"Z", false, false, true, false, 0x1A},
      {"A", false, false, false, true, 0},
      {"F1", true, false, false, false, 0},
      {"Return", false, false, false, false, 0x0D},
      {"Keypad 8", false, false, false, false, '8'},
      {"Keypad Enter", true, false, false, false, 0x0D},
  };
  for (const Case& c : cases) {
    const pc::PcKey* key = pc::find_key(c.key);
    ASSERT_NE(key, nullptr) << c.key;
    EXPECT_EQ(pc::key_character(*key, c.shift, c.caps_lock, c.ctrl, c.alt), c.character)
        << c.key << " shift " << c.shift << " caps " << c.caps_lock << " ctrl " << c.ctrl << " alt "
        << c.alt;
  }
}

// The keypad shares characters with the main keys, so a search by character has two candidates and
// must settle on the main one.
TEST(PcKeys, TheKeypadHasItsOwnScanCodesAndCharactersFindTheMainKeys) {
  struct Case {
    const char* key;
    std::uint8_t scan_code;
  } cases[] = {{"Keypad 7", 0x47}, {"Keypad 5", 0x4C}, {"Keypad 0", 0x52},    {"Keypad -", 0x4A},
               {"Keypad +", 0x4E}, {"Keypad *", 0x37}, {"Keypad Enter", 0x1C}};
  for (const Case& c : cases) {
    const pc::PcKey* key = pc::find_key(c.key);
    ASSERT_NE(key, nullptr) << c.key;
    EXPECT_EQ(key->scan_code, c.scan_code) << c.key;
  }
  // The keypad's 8 has the same character but sits at 48h, the code of Up.
  EXPECT_EQ(pc::find_key_for_character('8')->scan_code, 0x09) << "the top row's 8";
  // '+' needs Shift on this key, so the search has to look at shifted characters too; the keypad's
  // own + would be 4Eh.
  EXPECT_EQ(pc::find_key_for_character('+')->scan_code, 0x0D) << "the top row's =/+";
}

// F1 to F10 take a run of ten codes for each modifier, from 54h with Shift, 5Eh with Ctrl and 68h
// with Alt, so Alt+F10 is 68h + 9 = 71h. With all three held F10 still gives 71h: Alt wins. Keys
// without a code of their own for a modifier keep the plain one, as Ctrl+Up at 48h and Ctrl on the
// keypad's 4 at 4Bh.
TEST(PcKeys, ModifiersGiveThePcsOwnScanCodes) {
  struct Case {
    const char* key;
    bool shift, ctrl, alt;
    std::uint8_t scan_code;
  } cases[] = {
      {"F1", false, false, false, 0x3B},  {"F1", true, false, false, 0x54},
      {"F10", true, false, false, 0x5D},  {"F1", false, true, false, 0x5E},
      {"F10", false, true, false, 0x67},  {"F1", false, false, true, 0x68},
      {"F10", true, true, true, 0x71},    {"F11", true, false, false, 0x87},
      {"F12", false, true, false, 0x8A},  {"F12", false, false, true, 0x8C},
      {"1", false, false, true, 0x78},    {"0", false, false, true, 0x81},
      {"=", false, false, true, 0x83},    {"1", true, true, false, 0x02},
      {"Left", false, true, false, 0x73}, {"PageUp", false, true, false, 0x84},
      {"Left", true, false, true, 0x4B},  {"Up", false, true, false, 0x48},
      {"A", true, true, true, 0x1E},      {"Keypad 4", false, true, false, 0x4B},
  };
  for (const Case& c : cases) {
    const pc::PcKey* key = pc::find_key(c.key);
    ASSERT_NE(key, nullptr) << c.key;
    EXPECT_EQ(pc::key_scan_code(*key, c.shift, c.ctrl, c.alt), c.scan_code)
        << c.key << " shift " << c.shift << " ctrl " << c.ctrl << " alt " << c.alt;
  }
}

// Scan codes alone can't identify a place: Home and the keypad's 7 both give 47h, and both Enters
// 1Ch. The USB usage and the web code do tell them apart.
TEST(PcKeys, EveryKeyIsFoundAtItsPlaceByEitherName) {
  struct Case {
    int usb_usage;
    const char* web_code;
    std::uint8_t scan_code;
  } cases[] = {
      {0x04, "KeyA", 0x1E},      {0x14, "KeyQ", 0x10},          {0x1D, "KeyZ", 0x2C},
      {0x1F, "Digit2", 0x03},    {0x27, "Digit0", 0x0B},        {0x2F, "BracketLeft", 0x1A},
      {0x31, "Backslash", 0x2B}, {0x64, "IntlBackslash", 0x56}, {0x45, "F12", 0x86},
      {0x44, "F11", 0x85},       {0x28, "Enter", 0x1C},         {0x58, "NumpadEnter", 0x1C},
      {0x5F, "Numpad7", 0x47},   {0x4A, "Home", 0x47},          {0x52, "ArrowUp", 0x48},
  };
  for (const Case& c : cases) {
    const pc::PcKey* by_usage = pc::find_key_at(c.usb_usage);
    ASSERT_NE(by_usage, nullptr) << c.web_code;
    // Compares pointers, so both lookups must reach the very same entry, not two with equal
    // contents.
    EXPECT_EQ(by_usage, pc::find_key_at_code(c.web_code)) << c.web_code;
    EXPECT_EQ(by_usage->scan_code, c.scan_code) << c.web_code;
  }
  EXPECT_EQ(pc::find_key_at(0x32), pc::find_key("\\")) << "the ISO key left of Return is 2Bh";
  // Modifiers act through the flags passed with other keys, so a lookup by place finds nothing for
  // them.
  EXPECT_EQ(pc::find_key_at(0xE4), nullptr) << "Right Ctrl buffers no key";
  EXPECT_EQ(pc::find_key_at_code("ControlRight"), nullptr);
}

// A round trip from each usage to its key and back by usage, web code and name. Two entries
// sharing a code or a name would fail it, since a lookup can return only one of them.
TEST(PcKeys, EachPlaceHoldsOneKeyAndEachKeyOnePlace) {
  for (int usage = 0; usage < 0x100; ++usage) {
    const pc::PcKey* key = pc::find_key_at(usage);
    // Usages without a key are passed over. 32h is a second usage of the "\\" key, whose usb_usage
    // holds a single value, so the first check below would fail for it.
    if (!key || usage == 0x32) continue;
    EXPECT_EQ(key->usb_usage, usage) << key->name;
    EXPECT_EQ(pc::find_key_at_code(key->web_code), key) << key->name;
    EXPECT_EQ(pc::find_key(key->name), key) << key->name;
  }
}

}  // namespace
