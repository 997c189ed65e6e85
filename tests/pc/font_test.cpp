// The 8x8 character set: every printable character drawn and told apart, the box for every
// other code, and glyphs that line up when set side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "pc/hardware/rom_font.h"
#include "pc/hardware/video_card.h"
#include "pc/hardware/video_modes.h"
#include "pc/host/frame.h"
#include "pc/host/picture.h"

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;

bool ink(unsigned char code, int x, int y) {
  return (pc::glyph(code)[y] & (0x80 >> x)) != 0;
}

// The glyph of `code` as eight lines of '#' (ink) and '.' (paper).
std::string glyph_text(unsigned char code) {
  std::string text;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) text += ink(code, x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

int ink_count(unsigned char code) {
  int count = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) count += ink(code, x, y);
  }
  return count;
}

bool row_has_ink(unsigned char code, int y) {
  return pc::glyph(code)[y] != 0;
}

// How a character is named in a failure message: itself, or its code when it has no face.
std::string name(int code) {
  if (code > kFirstPrintable && code <= kLastPrintable)
    return "'" + std::string(1, char(code)) + "'";
  return "code " + std::to_string(code);
}

const char* const kBox =
    "........\n"
    ".######.\n"
    ".#....#.\n"
    ".#....#.\n"
    ".#....#.\n"
    ".#....#.\n"
    ".######.\n"
    "........\n";

TEST(Font, EveryPrintableCharacterButSpaceHasInk) {
  EXPECT_EQ(ink_count(' '), 0) << "space draws nothing";
  for (int code = kFirstPrintable + 1; code <= kLastPrintable; ++code) {
    EXPECT_GT(ink_count(code), 0) << name(code);
  }
}

TEST(Font, NoTwoPrintableCharactersLookTheSame) {
  for (int a = kFirstPrintable; a <= kLastPrintable; ++a) {
    for (int b = a + 1; b <= kLastPrintable; ++b) {
      EXPECT_NE(glyph_text(a), glyph_text(b)) << name(a) << " and " << name(b);
    }
  }
}

TEST(Font, EveryOtherCodeShowsTheHollowBox) {
  for (int code = 0; code < 256; ++code) {
    if (code >= kFirstPrintable && code <= kLastPrintable) {
      EXPECT_NE(glyph_text(code), kBox) << name(code) << " must not pass for a stray code";
    } else {
      EXPECT_EQ(glyph_text(code), kBox) << name(code);
    }
  }
}

// Column 7 is the gap between neighbours in a line, for the box as well.
TEST(Font, NoGlyphInksColumnSeven) {
  for (int code = 0; code < 256; ++code) {
    for (int y = 0; y < 8; ++y) EXPECT_FALSE(ink(code, 7, y)) << name(code) << " row " << y;
  }
}

// Row 7 is the gap between lines of text, left only to descenders and tails.
TEST(Font, OnlyDescendersAndTailsReachRowSeven) {
  const std::string reaching = "gjpqy,;_";
  for (int code = kFirstPrintable; code <= kLastPrintable; ++code) {
    const bool expected = reaching.find(char(code)) != std::string::npos;
    EXPECT_EQ(row_has_ink(code, 7), expected) << name(code);
  }
}

// Letters of a kind share their top and bottom rows, so that a word keeps one baseline.
TEST(Font, LettersOfAKindShareTheirHeights) {
  struct Kind {
    const char* characters;
    int top;     // first row with ink
    int bottom;  // last row with ink
  };
  const Kind kinds[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0, 6},  // capitals and digits
      {"acemnorsuvwxz", 2, 6},                         // small letters, x-height only
      {"bdfhiklt", 0, 6},                              // ascenders (and the dot of i)
      {"gpqy", 2, 7},                                  // descenders
      {"j", 0, 7},
  };
  for (const Kind& kind : kinds) {
    for (const char* c = kind.characters; *c; ++c) {
      int top = 0;
      while (top < 8 && !row_has_ink(*c, top)) ++top;
      int bottom = 7;
      while (bottom >= 0 && !row_has_ink(*c, bottom)) --bottom;
      EXPECT_EQ(top, kind.top) << name(*c);
      EXPECT_EQ(bottom, kind.bottom) << name(*c);
    }
  }
}

// A word as the 40-column text mode shows it: white on black, read back pixel by pixel.
std::string text_mode_word(const std::string& word) {
  pc::Frame frame;
  frame.mode = 0x01;
  frame.geometry = pc::find_video_mode(0x01)->geometry;
  frame.font = pc::glyph(0);
  const pc::Dac palette = pc::default_vga_palette();
  std::copy(palette.begin(), palette.end(), frame.dac.begin());
  for (int cell = 0; cell < 40 * 25; ++cell) {
    frame.video[2 * cell] = cell < int(word.size()) ? word[cell] : ' ';
    frame.video[2 * cell + 1] = 0x0F;
  }
  pc::Picture picture;
  pc::render_frame(frame, picture);
  const std::uint32_t white = pc::dac_pixel(&frame.dac[3 * 15]);
  std::string text;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8 * int(word.size()); ++x) {
      text += picture.pixels[y * picture.width + x] == white ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

TEST(Font, AWordReadsOnTheTextScreen) {
  EXPECT_EQ(text_mode_word("Help"),
            "##...##..........###............\n"
            "##...##...........##............\n"
            "##...##..#####....##....######..\n"
            "#######.##...##...##....##...##.\n"
            "##...##.#######...##....##...##.\n"
            "##...##.##........##....######..\n"
            "##...##..#####.....###..##......\n"
            "........................##......\n");
  EXPECT_EQ(text_mode_word("Esc"),
            "#######.................\n"
            "##......................\n"
            "##.......######..######.\n"
            "######..##......##......\n"
            "##.......#####..##......\n"
            "##...........##.##......\n"
            "#######.######...######.\n"
            "........................\n");
}

}  // namespace
