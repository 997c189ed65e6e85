// The desktop's characters in the PC's character set.
#include "pc/host/code_page_437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CodePage437, LettersOfEuropeanLayoutsHaveTheirCodes) {
  // Two characters may share one code: ß and β both give E1h, and the micro sign and the Greek mu
  // both give E6h. § and ¶ have codes below 20h, where ASCII has its control codes.
  const std::pair<char32_t, int> cases[] = {
      {U'a', 'a'},  {U'~', '~'},  {U' ', ' '},  {U'é', 0x82},      {U'£', 0x9C},
      {U'ü', 0x81}, {U'ê', 0x88}, {U'Ç', 0x80}, {U'ß', 0xE1},      {U'β', 0xE1},
      {U'µ', 0xE6}, {U'μ', 0xE6}, {U'°', 0xF8}, {U'²', 0xFD},      {U'§', 0x15},
      {U'¶', 0x14}, {U'½', 0xAB}, {U'¿', 0xA8}, {U'\u00A0', 0xFF}, {U'█', 0xDB},
  };
  for (const auto& [c, code] : cases) {
    const auto got = pc::code_page_437(c);
    // Checked before the result is dereferenced, since a character without a code gives an empty
    // one.
    ASSERT_TRUE(got) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(*got, code) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(CodePage437, WhatTheSetLacksAndControlCodesHaveNoCode) {
  for (const char32_t c : {U'€', U'ő', U'\u0000', U'\t', U'\x7F', U'\uFFFD', U'\U0001F600'})
    EXPECT_FALSE(pc::code_page_437(c)) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(CodePage437, TheUpperHalfHasOneCharacterForEachCode) {
  std::set<int> codes;
  // Codes below 80h are dropped, such as the 15h of §, and the set counts a shared code once, so
  // 128 is reached only if no code from 80h to FFh is missing.
  for (char32_t c = 0x80; c < 0x2600; ++c)
    if (const auto code = pc::code_page_437(c); code && *code >= 0x80) codes.insert(*code);
  EXPECT_EQ(codes.size(), 128u) << "every code from 80h to FFh is reached";
}

TEST(CodePage437, Utf8TextDecodesAndAMalformedByteBecomesTheReplacementCharacter) {
  EXPECT_EQ(pc::decode_utf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), U"aé€\U0001F600");
  EXPECT_EQ(pc::decode_utf8("\xC3"), U"\uFFFD") << "cut short";
  // Only the lead byte is replaced; the '(' that should have been its follower is kept as a
  // character.
  EXPECT_EQ(pc::decode_utf8("\xC3(x"), U"\uFFFD(x") << "a lead byte without its follower";
  EXPECT_EQ(pc::decode_utf8("\x80z"), U"\uFFFDz") << "a follower without its lead";
}

}  // namespace
