// barra, tasto and emblema: the pictures they draw and the colour and fill style they leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "graph.h"
#include "pc/hardware/memory.h"
#include "pc/hardware/rom_font.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::count_pixels;
using mode13_test::MachineTest;
using mode13_test::pixel;
using mode13_test::screen_text;

constexpr int kBackground = 1;  // not a colour of any of the three, so every pixel drawn shows

class Panels : public mode13_test::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    clear();
  }
  static void clear() { std::memset(pc::vga_window(), kBackground, 64000); }
  static std::vector<std::uint8_t> screen() { return {pc::vga_window(), pc::vga_window() + 64000}; }
};

// ---- barra ------------------------------------------------------------------------------

TEST_F(Panels, BarraFramesABlackPanelLighterTowardsTheInside) {
  barra(10, 10, 100, 50);
  const char* legend = "1=- 0=. 10=a 15=b 20=c";
  EXPECT_EQ(screen_text(8, 8, 15, 15, legend),
            "--------\n"
            "--------\n"
            "--aaaaaa\n"
            "--abbbbb\n"
            "--abcccc\n"
            "--abc...\n"
            "--abc...\n"
            "--abc...\n");
  EXPECT_EQ(screen_text(95, 45, 102, 52, legend),
            "...cba--\n"
            "...cba--\n"
            "...cba--\n"
            "ccccba--\n"
            "bbbbba--\n"
            "aaaaaa--\n"
            "--------\n"
            "--------\n");
  for (int y = 13; y <= 47; ++y)
    for (int x = 13; x <= 97; ++x) ASSERT_EQ(pixel(x, y), 0) << x << ", " << y;
  EXPECT_EQ(count_pixels(0), 85 * 35);
  EXPECT_EQ(count_pixels(kBackground), 64000 - 91 * 41) << "nothing outside the panel";
}

// ---- tasto ------------------------------------------------------------------------------

// The legend for buttons: frame, the light top and left bevel (W outer, w inner), the dark
// bottom and right bevel (K outer, k inner), and the face.
constexpr const char* kButton = "1=- 60=# 21=W 19=w 11=K 13=k 16=.";

TEST_F(Panels, TastoOfDefaultHeightIsABevelledButton) {
  tasto(20, 30, 120, 0, "");
  EXPECT_EQ(screen_text(18, 28, 27, 46, kButton),
            "----------\n"
            "----------\n"
            "--########\n"
            "--#WWWWWWW\n"
            "--#Wwwwwww\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Ww.....\n"
            "--#Wwkkkkk\n"  // (22, 42): the inner corner goes to the later left side
            "--#WKKKKKK\n"  // (21, 43): and the outer one too
            "--########\n"
            "----------\n"
            "----------\n");
  EXPECT_EQ(screen_text(113, 28, 122, 46, kButton),
            "----------\n"
            "----------\n"
            "########--\n"
            "WWWWWWW#--\n"  // (119, 31): the top side wins
            "wwwwwwK#--\n"  // (118, 32): and here
            ".....kK#--\n"
            ".....kK#--\n"
            ".....kK#--\n"
            ".....kK#--\n"
            ".....kK#--\n"
            ".....kK#--\n"
            ".....kK#--\n"
            ".....kK#--\n"
            ".....kK#--\n"
            "kkkkkkK#--\n"  // (118, 42) stays 13
            "KKKKKKK#--\n"  // (119, 43) stays 11
            "########--\n"
            "----------\n"
            "----------\n");
  // The face fills the inside of the bevel exactly.
  EXPECT_EQ(count_pixels(16), 95 * 9);
  for (int y = 33; y <= 41; ++y)
    for (int x = 23; x <= 117; ++x) ASSERT_EQ(pixel(x, y), 16) << x << ", " << y;
  EXPECT_EQ(count_pixels(kBackground), 64000 - 101 * 15);
}

TEST_F(Panels, TastoKeepsAGivenBottomAndDefaultsOnlyAZeroOne) {
  tasto(5, 100, 60, 120, "");
  EXPECT_EQ(pixel(5, 120), 60);
  EXPECT_EQ(pixel(5, 121), kBackground);
  clear();
  tasto(5, 100, 60, 0, "");
  EXPECT_EQ(pixel(5, 114), 60);
  EXPECT_EQ(pixel(60, 114), 60);
  EXPECT_EQ(pixel(5, 115), kBackground);
  EXPECT_EQ(pixel(30, 0), kBackground) << "no side reaches row 0";
}

// The text `s` drawn in colour `ink` over the rows of `picture` from (x, y): the glyphs'
// set pixels only.
void draw_glyphs(std::vector<std::uint8_t>& picture, int x, int y, const std::string& s, int ink) {
  for (std::size_t i = 0; i < s.size(); ++i)
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const int px = x + 8 * static_cast<int>(i) + c, py = y + r;
        if (pc::glyph(static_cast<unsigned char>(s[i]))[r] & (0x80 >> c) && px < 320)
          picture[py * 320 + px] = static_cast<std::uint8_t>(ink);
      }
}

TEST_F(Panels, TastoCaptionStartsOnePixelInsideTheFace) {
  // Ink in the glyphs' top and bottom rows, so the rows the caption takes can be seen.
  const std::string caption = "Ag";
  ASSERT_NE(pc::glyph('A')[0], 0);
  ASSERT_NE(pc::glyph('g')[7], 0);
  tasto(20, 30, 120, 0, "");
  std::vector<std::uint8_t> expected = screen();
  draw_glyphs(expected, 24, 34, caption, 60);
  clear();
  tasto(20, 30, 120, 0, caption.c_str());
  EXPECT_EQ(screen(), expected);
  // Rows 34 to 41 hold it: the face's row 33 above stays clear, and it ends on row 41.
  EXPECT_EQ(screen_text(23, 33, 117, 33, "16=."), std::string(95, '.') + "\n");
  bool ink_on_41 = false;
  for (int x = 24; x < 40; ++x) ink_on_41 |= pixel(x, 41) == 60;
  EXPECT_TRUE(ink_on_41);
}

// A caption of n characters stays on the face while 8n <= x1 - x0 - 6; a longer one runs
// on over the bevel, the frame and beyond, and the button does not grow.
TEST_F(Panels, TastoCaptionTooLongRunsOverTheBevel) {
  struct Case {
    int x1;
    const char* caption;
    bool on_face;
  } cases[] = {{50, "WWW", true}, {60, "ABCDEFGHIJ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x1 " << c.x1 << ", " << c.caption);
    clear();
    tasto(20, 30, c.x1, 0, "");
    const std::vector<std::uint8_t> blank = screen();
    std::vector<std::uint8_t> expected = blank;
    draw_glyphs(expected, 24, 34, c.caption, 60);
    clear();
    tasto(20, 30, c.x1, 0, c.caption);
    EXPECT_EQ(screen(), expected);
    bool off_face = false;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool on_face = x >= 23 && x <= c.x1 - 3 && y >= 33 && y <= 41;
        off_face |= !on_face && pixel(x, y) != blank[y * 320 + x];
      }
    EXPECT_EQ(off_face, !c.on_face);
    EXPECT_EQ(pixel(c.x1 + 1, 30), kBackground) << "the frame ends where it did";
  }
}

// Coordinates are 16-bit: from a top of 32760 the default bottom wraps to -32762, so the
// button's sides cross the whole screen and its face fills the columns between them.
TEST_F(Panels, TastoComputesItsCornersIn16Bits) {
  tasto(10, 32760, 100, 0, "");
  std::string expected = "--#Ww";
  expected += std::string(85, '.') + "kK#--\n";
  EXPECT_EQ(screen_text(8, 100, 102, 100, kButton), expected);
  EXPECT_EQ(screen_text(8, 0, 102, 0, kButton), expected);
  EXPECT_EQ(screen_text(8, 199, 102, 199, kButton), expected);
}

// ---- emblema ----------------------------------------------------------------------------

constexpr const char* kEmblem = "1=- 0=. 7=o 8=#";

TEST_F(Panels, EmblemaAt100And50) {
  emblema(100, 50);
  EXPECT_EQ(screen_text(70, 56, 96, 78, kEmblem),
            "---------------------------\n"
            "----------#######----------\n"
            "-------###ooooooo###-------\n"
            "-----##ooo.......ooo##-----\n"
            "----##oo...........oo##----\n"
            "---##o...............o##---\n"
            "---#o........#......#.o#---\n"
            "--#o........##.....##..o#--\n"
            "--#o.......#o#....#o#..o#--\n"
            "-#o.......#oo#...#oo#...o#-\n"
            "-#o......##oo#..##oo#...o#-\n"
            "-#o.....#.#oo#.#.#oo#...o#-\n"
            "-#o....#..#oo##..#oo#...o#-\n"
            "-#o...#...#oo#...#oo#...o#-\n"
            "--#o.#....#o#....#oo#..o#--\n"
            "--#o#.....##.....#oo#..o#--\n"
            "---#o.....#......####.o#---\n"
            "---##o...............o##---\n"
            "----##oo...........oo##----\n"
            "-----##ooo.......ooo##-----\n"
            "-------###ooooooo###-------\n"
            "----------#######----------\n"
            "---------------------------\n");
  EXPECT_EQ(pixel(82, 64), 7);
  EXPECT_EQ(pixel(89, 64), 7);
  EXPECT_EQ(pixel(83, 67), 8) << "the centre lies on line 3";
  EXPECT_EQ(pixel(77, 65), 0);
  // The two regions the lines close, filled in colour 7: 12 and 15 pixels.
  int region_one = 0, region_two = 0;
  for (int y = 65; y <= 70; ++y) region_one += pixel(81, y) == 7;
  for (int y = 64; y <= 69; ++y) region_one += pixel(82, y) == 7;
  for (int y = 65; y <= 71; ++y) region_two += pixel(88, y) == 7;
  for (int y = 64; y <= 71; ++y) region_two += pixel(89, y) == 7;
  EXPECT_EQ(region_one, 12);
  EXPECT_EQ(region_two, 15);
}

// (40, 0) is not the default: the same emblem, centred at (23, 17), wholly on the screen.
TEST_F(Panels, EmblemaAt40And0IsWhollyOnTheScreen) {
  emblema(100, 50);
  const std::string at_100_50 = screen_text(71, 57, 95, 77, kEmblem);
  clear();
  emblema(40, 0);
  EXPECT_EQ(screen_text(11, 7, 35, 27, kEmblem), at_100_50);
  EXPECT_EQ(count_pixels(kBackground),
            64000 - 25 * 21 + std::count(at_100_50.begin(), at_100_50.end(), '-'));
}

// (0, 0) stands for (640, 450), the corner of a 640x480 screen: all of it is clipped away.
TEST_F(Panels, EmblemaAtTheDefaultPositionDrawsNothingOn320By200) {
  emblema(0, 0);
  EXPECT_EQ(count_pixels(kBackground), 64000);
  for (int i = 64000; i < 65536; ++i) ASSERT_EQ(pc::vga_window()[i], 0) << "beyond the screen";
}

// ---- the state each routine leaves ------------------------------------------------------

TEST_F(Panels, EachRoutineLeavesItsColourAndFillStyle) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    int fill_color, color;
  } cases[] = {
      {"barra", [] { barra(10, 10, 100, 50); }, 0, 20},
      {"tasto", [] { tasto(20, 30, 120, 0, "Ok"); }, 16, 60},
      {"emblema", [] { emblema(100, 50); }, 7, 8},
      {"emblema off the screen", [] { emblema(0, 0); }, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setfillstyle(EMPTY_FILL, 99);
    setcolor(99);
    c.draw();
    fillsettingstype fill;
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, c.fill_color);
    EXPECT_EQ(getcolor(), c.color);
  }
}

using PanelsDeathTest = MachineTest;

TEST_F(PanelsDeathTest, WithoutTheLibraryOpenTheFirstCallEndsTheProgram) {
  EXPECT_EXIT(barra(10, 10, 100, 50), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(tasto(20, 30, 120, 0, "Ok"), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(emblema(100, 50), testing::ExitedWithCode(255), "");
}

}  // namespace
