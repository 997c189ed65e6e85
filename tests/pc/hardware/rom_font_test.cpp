// The 8x8 character set, all 256 codes of code page 437: every code drawn and told apart, the
// letters lined up on their baseline with their accents above, and the box-drawing characters
// and blocks joining their neighbours, in the text modes and through outtextxy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/hardware/rom_font.h"
#include "pc/hardware/video_card.h"
#include "pc/hardware/video_modes.h"
#include "pc/host/frame.h"
#include "pc/host/picture.h"
#include "pc/runtime/graphics.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::screen_text;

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

int top_row(unsigned char code) {
  int top = 0;
  while (top < 8 && !row_has_ink(code, top)) ++top;
  return top;
}

int bottom_row(unsigned char code) {
  int bottom = 7;
  while (bottom >= 0 && !row_has_ink(code, bottom)) --bottom;
  return bottom;
}

// How a character is named in a failure message: itself, or its code when it has no face.
std::string name(int code) {
  if (code > kFirstPrintable && code <= kLastPrintable)
    return "'" + std::string(1, char(code)) + "'";
  return "code " + std::to_string(code);
}

std::string name(char c) {
  return name(int(static_cast<unsigned char>(c)));
}

// ---- every code -------------------------------------------------------------------------

// Code page 437 shows nothing for 00h, for the space 20h and for FFh (the non-breaking
// space); every other code is a picture.
bool blank_on_the_pc(int code) {
  return code == 0x00 || code == ' ' || code == 0xFF;
}

TEST(Font, EveryCodeButTheBlankOnesHasInk) {
  for (int code = 0; code < 256; ++code) {
    if (blank_on_the_pc(code)) {
      EXPECT_EQ(ink_count(code), 0) << name(code) << " is blank";
    } else {
      EXPECT_GT(ink_count(code), 0) << name(code);
    }
  }
}

// The only pictures that code page 437 repeats are the three blank ones, 00h, 20h and FFh;
// its other 253 codes all look different, and so do they here.
TEST(Font, NoTwoCodesLookTheSameButTheBlankOnes) {
  for (int a = 0; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      if (blank_on_the_pc(a) && blank_on_the_pc(b)) continue;
      EXPECT_NE(glyph_text(a), glyph_text(b)) << name(a) << " and " << name(b);
    }
  }
}

// ---- letters ----------------------------------------------------------------------------

// Whatever tiles or fills its cell: the shades, box-drawing characters and blocks, and the
// inverse bullet and circle.
bool fills_to_the_edges(int code) {
  return (code >= 0xB0 && code <= 0xDF) || code == 0x08 || code == 0x0A;
}

// Column 7 is the gap between neighbours in a line.
TEST(Font, OnlyTheCharactersThatFillTheirCellInkColumnSeven) {
  for (int code = 0; code < 256; ++code) {
    if (fills_to_the_edges(code)) continue;
    for (int y = 0; y < 8; ++y) EXPECT_FALSE(ink(code, 7, y)) << name(code) << " row " << y;
  }
}

// Row 7 is the gap between lines of text, left to descenders and tails: those of ASCII, the
// cedillas of Ç and ç, the descenders of ÿ ƒ ß µ φ, the up-down arrows ↕ and ↨ and the
// fractions ½ and ¼, which need the whole height of the cell, and the integral halves ⌠ ⌡,
// which join across it.
TEST(Font, OnlyDescendersAndTailsReachRowSeven) {
  const std::string reaching = "gjpqy,;_\x80\x87\x98\x9F\xE1\xE6\xED\x12\x17\xAB\xAC\xF4\xF5";
  for (int code = 0; code < 256; ++code) {
    if (fills_to_the_edges(code)) continue;
    const bool expected = reaching.find(char(code)) != std::string::npos;
    EXPECT_EQ(row_has_ink(code, 7), expected) << name(code);
  }
}

// Letters of a kind share their top and bottom rows, so that a word keeps one baseline. An
// accented letter reaches row 0 with its accent and keeps the baseline of its plain letter.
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
      {"\x8E\x8F\x90\x92\x99\x9A\xA5", 0, 6},                      // Ä Å É Æ Ö Ü Ñ
      {"\x80", 0, 7},                                              // Ç
      {"\x81\x82\x83\x84\x85\x86\x88\x89\x8A\x8B\x8C\x8D", 0, 6},  // ü é â ä à å ê ë è ï î ì
      {"\x93\x94\x95\x96\x97\xA0\xA1\xA2\xA3\xA4", 0, 6},          // ô ö ò û ù á í ó ú ñ
      {"\x87", 2, 7},                                              // ç
      {"\x98", 0, 7},                                              // ÿ
      {"\x91", 2, 6},                                              // æ
  };
  for (const Kind& kind : kinds) {
    for (const char* c = kind.characters; *c; ++c) {
      const auto code = static_cast<unsigned char>(*c);
      EXPECT_EQ(top_row(code), kind.top) << name(*c);
      EXPECT_EQ(bottom_row(code), kind.bottom) << name(*c);
    }
  }
}

// A small accented letter is its plain letter under an accent in rows 0 and 1. The ñ is the
// one that differs: its n is a row lower (rows 3 to 6, on the same baseline) so that the tilde
// does not run into it.
TEST(Font, SmallAccentedLettersAreTheirPlainLettersUnderAnAccent) {
  struct Accented {
    unsigned char code;
    char plain;
  };
  const Accented letters[] = {
      {0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'}, {0x86, 'a'},
      {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x8B, 'i'}, {0x8C, 'i'}, {0x8D, 'i'},
      {0x93, 'o'}, {0x94, 'o'}, {0x95, 'o'}, {0x96, 'u'}, {0x97, 'u'}, {0x98, 'y'},
      {0xA0, 'a'}, {0xA1, 'i'}, {0xA2, 'o'}, {0xA3, 'u'},
  };
  for (const Accented& letter : letters) {
    for (int y = 2; y < 8; ++y) {
      EXPECT_EQ(pc::glyph(letter.code)[y], pc::glyph(letter.plain)[y])
          << name(letter.code) << " row " << y;
    }
    EXPECT_TRUE(row_has_ink(letter.code, 0)) << name(letter.code) << " has an accent";
  }
  // ç is c with a cedilla in row 7.
  for (int y = 0; y < 7; ++y) EXPECT_EQ(pc::glyph(0x87)[y], pc::glyph('c')[y]) << "row " << y;
  // ñ: the tilde in rows 0 and 1, a free row, and the n one row lower, its top at row 3 and
  // its legs a row shorter, on the baseline in row 6.
  EXPECT_TRUE(row_has_ink(0xA4, 0) && row_has_ink(0xA4, 1));
  EXPECT_FALSE(row_has_ink(0xA4, 2));
  for (int y = 3; y < 7; ++y) EXPECT_EQ(pc::glyph(0xA4)[y], pc::glyph('n')[y - 1]) << "row " << y;
  EXPECT_FALSE(row_has_ink(0xA4, 7));
}

// Text cells as the 40-column text mode shows them, white on black, read back pixel by pixel:
// each line of `lines` is a row of cells from the top left of the screen.
std::string text_mode_picture(const std::vector<std::string>& lines) {
  pc::Frame frame;
  frame.mode = 0x01;
  frame.geometry = pc::find_video_mode(0x01)->geometry;
  frame.font = pc::glyph(0);
  const pc::Dac palette = pc::default_vga_palette();
  std::copy(palette.begin(), palette.end(), frame.dac.begin());
  for (int cell = 0; cell < 40 * 25; ++cell) {
    const std::size_t row = cell / 40, column = cell % 40;
    const bool written = row < lines.size() && column < lines[row].size();
    frame.video[2 * cell] = written ? lines[row][column] : ' ';
    frame.video[2 * cell + 1] = 0x0F;
  }
  pc::Picture picture;
  pc::render_frame(frame, picture);
  const std::uint32_t white = pc::dac_pixel(&frame.dac[3 * 15]);
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, line.size());
  std::string text;
  for (int y = 0; y < 8 * int(lines.size()); ++y) {
    for (int x = 0; x < 8 * int(width); ++x) {
      text += picture.pixels[y * picture.width + x] == white ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

std::string text_mode_word(const std::string& word) {
  return text_mode_picture({word});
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

// é è ê ë à ç ü: each accent its own shape above the letter, the letters on one baseline.
TEST(Font, AccentedSmallLettersReadOnTheTextScreen) {
  EXPECT_EQ(text_mode_word("\x82\x8A\x88\x89\x85\x87\x81"),
            "....##...##.......###....##.##...##..............##.##..\n"
            "...##.....##.....##.##............##....................\n"
            ".#####...#####...#####...#####...#####...######.##...##.\n"
            "##...##.##...##.##...##.##...##......##.##......##...##.\n"
            "#######.#######.#######.#######..######.##......##...##.\n"
            "##......##......##......##......##...##.##......##...##.\n"
            ".#####...#####...#####...#####...######..######..######.\n"
            "...........................................##...........\n");
}

// Ç É Ä Ö Ü Å Ñ: the capitals make room for their accents within the cell.
TEST(Font, AccentedCapitalsFitInTheirCells) {
  EXPECT_EQ(text_mode_word("\x80\x90\x8E\x99\x9A\x8F\xA5"),
            ".#####......##..##...##...#.#.....#.#.....###....###.##.\n"
            "##...##.#######...###....#####..##...##..##.##..##.###..\n"
            "##......##.......##.##..##...##.##...##...###...##...##.\n"
            "##......##......##...##.##...##.##...##..##.##..###..##.\n"
            "##......#####...#######.##...##.##...##.##...##.##.#.##.\n"
            "##...##.##......##...##.##...##.##...##.#######.##..###.\n"
            ".#####..#######.##...##..#####...#####..##...##.##...##.\n"
            "...##...................................................\n");
}

// ---- box drawing and blocks -------------------------------------------------------------

enum Line { kNo, kSingle, kDouble };

// Where a box-drawing character's lines leave its cell, by edge.
struct Edges {
  unsigned char code;
  Line top, bottom, left, right;
};

// clang-format off
constexpr Edges kBoxEdges[] = {
    {0xB3, kSingle, kSingle, kNo,     kNo},      // │
    {0xB4, kSingle, kSingle, kSingle, kNo},      // ┤
    {0xB5, kSingle, kSingle, kDouble, kNo},      // ╡
    {0xB6, kDouble, kDouble, kSingle, kNo},      // ╢
    {0xB7, kNo,     kDouble, kSingle, kNo},      // ╖
    {0xB8, kNo,     kSingle, kDouble, kNo},      // ╕
    {0xB9, kDouble, kDouble, kDouble, kNo},      // ╣
    {0xBA, kDouble, kDouble, kNo,     kNo},      // ║
    {0xBB, kNo,     kDouble, kDouble, kNo},      // ╗
    {0xBC, kDouble, kNo,     kDouble, kNo},      // ╝
    {0xBD, kDouble, kNo,     kSingle, kNo},      // ╜
    {0xBE, kSingle, kNo,     kDouble, kNo},      // ╛
    {0xBF, kNo,     kSingle, kSingle, kNo},      // ┐
    {0xC0, kSingle, kNo,     kNo,     kSingle},  // └
    {0xC1, kSingle, kNo,     kSingle, kSingle},  // ┴
    {0xC2, kNo,     kSingle, kSingle, kSingle},  // ┬
    {0xC3, kSingle, kSingle, kNo,     kSingle},  // ├
    {0xC4, kNo,     kNo,     kSingle, kSingle},  // ─
    {0xC5, kSingle, kSingle, kSingle, kSingle},  // ┼
    {0xC6, kSingle, kSingle, kNo,     kDouble},  // ╞
    {0xC7, kDouble, kDouble, kNo,     kSingle},  // ╟
    {0xC8, kDouble, kNo,     kNo,     kDouble},  // ╚
    {0xC9, kNo,     kDouble, kNo,     kDouble},  // ╔
    {0xCA, kDouble, kNo,     kDouble, kDouble},  // ╩
    {0xCB, kNo,     kDouble, kDouble, kDouble},  // ╦
    {0xCC, kDouble, kDouble, kNo,     kDouble},  // ╠
    {0xCD, kNo,     kNo,     kDouble, kDouble},  // ═
    {0xCE, kDouble, kDouble, kDouble, kDouble},  // ╬
    {0xCF, kSingle, kNo,     kDouble, kDouble},  // ╧
    {0xD0, kDouble, kNo,     kSingle, kSingle},  // ╨
    {0xD1, kNo,     kSingle, kDouble, kDouble},  // ╤
    {0xD2, kNo,     kDouble, kSingle, kSingle},  // ╥
    {0xD3, kDouble, kNo,     kNo,     kSingle},  // ╙
    {0xD4, kSingle, kNo,     kNo,     kDouble},  // ╘
    {0xD5, kNo,     kSingle, kNo,     kDouble},  // ╒
    {0xD6, kNo,     kDouble, kNo,     kSingle},  // ╓
    {0xD7, kDouble, kDouble, kSingle, kSingle},  // ╫
    {0xD8, kSingle, kSingle, kDouble, kDouble},  // ╪
    {0xD9, kSingle, kNo,     kSingle, kNo},      // ┘
    {0xDA, kNo,     kSingle, kNo,     kSingle},  // ┌
};
// clang-format on

// The pixels of one edge of a glyph: the top or bottom row left to right, or the left or
// right column top to bottom.
enum Edge { kTop, kBottom, kLeft, kRight };

std::string edge_text(unsigned char code, Edge edge) {
  std::string text;
  for (int i = 0; i < 8; ++i) {
    const bool set = edge == kTop      ? ink(code, i, 0)
                     : edge == kBottom ? ink(code, i, 7)
                     : edge == kLeft   ? ink(code, 0, i)
                                       : ink(code, 7, i);
    text += set ? '#' : '.';
  }
  return text;
}

// Where a line crosses an edge. An upright single line stands in columns 3 and 4, a double
// one in columns 1-2 and 5-6; a level single line lies in row 3, a double one in rows 2 and 5.
std::string crossing(Line line, bool upright) {
  switch (line) {
    case kSingle:
      return upright ? "...##..." : "...#....";
    case kDouble:
      return upright ? ".##..##." : "..#..#..";
    case kNo:
      break;
  }
  return "........";
}

TEST(Font, BoxDrawingLinesReachTheEdgesWhereTheyGoOn) {
  ASSERT_EQ(std::size(kBoxEdges), 0xDA - 0xB3 + 1u);
  int expected_code = 0xB3;
  for (const Edges& box : kBoxEdges) {
    ASSERT_EQ(box.code, expected_code++) << "the table is in order of code";
    EXPECT_EQ(edge_text(box.code, kTop), crossing(box.top, true)) << name(box.code);
    EXPECT_EQ(edge_text(box.code, kBottom), crossing(box.bottom, true)) << name(box.code);
    EXPECT_EQ(edge_text(box.code, kLeft), crossing(box.left, false)) << name(box.code);
    EXPECT_EQ(edge_text(box.code, kRight), crossing(box.right, false)) << name(box.code);
  }
}

// Each block is its part of the cell, all ink.
TEST(Font, BlocksFillTheirPartOfTheCell) {
  const auto inside = [](int code, int x, int y) {
    switch (code) {
      case 0xDB:
        return true;  // █
      case 0xDC:
        return y >= 4;  // ▄
      case 0xDD:
        return x < 4;  // ▌
      case 0xDE:
        return x >= 4;  // ▐
      default:
        return y < 4;  // ▀
    }
  };
  for (int code = 0xDB; code <= 0xDF; ++code) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(ink(code, x, y), inside(code, x, y)) << name(code) << " at " << x << ", " << y;
  }
}

// The shades ░ ▒ ▓ are a quarter, half and three quarters ink, in patterns that repeat every
// four pixels across and every two down, so that a field of them shows no seams.
TEST(Font, ShadesTileWithoutSeams) {
  const int quarters[] = {1, 2, 3};
  for (int code = 0xB0; code <= 0xB2; ++code) {
    EXPECT_EQ(ink_count(code), 16 * quarters[code - 0xB0]) << name(code);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(ink(code, x, y), ink(code, (x + 4) % 8, y)) << name(code);
        EXPECT_EQ(ink(code, x, y), ink(code, x, (y + 2) % 8)) << name(code);
      }
  }
}

// ⌠ over ⌡ is one integral sign: the stem leaves the bottom of the one where it enters the
// top of the other.
TEST(Font, TheIntegralHalvesJoin) {
  EXPECT_EQ(edge_text(0xF4, kBottom), "...##...");
  EXPECT_EQ(edge_text(0xF5, kTop), "...##...");
}

// A box of double lines written with outtextxy, one row of three characters a line: the
// corners meet the sides and the sides their neighbours in one unbroken frame.
TEST_F(GraphicsTest, ADoubleLineBoxIsOneFrameThroughOuttextxy) {
  setcolor(15);
  outtextxy(0, 0, "\xC9\xCD\xBB");   // ╔═╗
  outtextxy(0, 8, "\xBA \xBA");      // ║ ║
  outtextxy(0, 16, "\xC8\xCD\xBC");  // ╚═╝
  EXPECT_EQ(screen_text(0, 0, 23, 23, "0=. 15=#"),
            "........................\n"
            "........................\n"
            ".######################.\n"
            ".##..................##.\n"
            ".##..................##.\n"
            ".##..##############..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##..........##..##.\n"
            ".##..##############..##.\n"
            ".##..................##.\n"
            ".##..................##.\n"
            ".######################.\n"
            "........................\n"
            "........................\n");
}

// The same on the text screen, with the mixed characters: a single line hangs from the
// double top (╤), crosses the middle (┼) and stands on the double bottom (╧), and a single
// line runs between the double sides (╟ ─ ╢).
TEST(Font, SingleAndDoubleLinesJoinOnTheTextScreen) {
  EXPECT_EQ(text_mode_picture({"\xC9\xCD\xD1\xBB",    // ╔═╤╗
                               "\xC7\xC4\xC5\xB6",    // ╟─┼╢
                               "\xC8\xCD\xCF\xBC"}),  // ╚═╧╝
            "................................\n"
            "................................\n"
            ".##############################.\n"
            ".##..........................##.\n"
            ".##..........................##.\n"
            ".##..######################..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..######################..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..##............##....##..##.\n"
            ".##..######################..##.\n"
            ".##..........................##.\n"
            ".##..........................##.\n"
            ".##############################.\n"
            "................................\n"
            "................................\n");
}

}  // namespace
