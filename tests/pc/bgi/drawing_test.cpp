// The drawing half of the graphics library: line, rectangle, putpixel, getpixel, pieslice,
// floodfill and outtextxy, and how each clips at the edges of the screen.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "pc/hardware/memory.h"
#include "pc/hardware/rom_font.h"
#include "pc/runtime/graphics.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::count_pixels;
using mode13_test::GraphicsTest;
using mode13_test::pixel;
using mode13_test::screen_text;

using Points = std::set<std::pair<int, int>>;

// Every pixel of the screen in `color`.
Points pixels_of(int color) {
  Points points;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (pixel(x, y) == color) points.insert({x, y});
  return points;
}

bool nothing_beyond_the_screen() {
  for (int i = 64000; i < 65536; ++i)
    if (pc::vga_window()[i] != 0) return false;
  return true;
}

// ---- line -------------------------------------------------------------------------------

TEST_F(GraphicsTest, LineTakesTheNearestPixelOnEachStep) {
  setcolor(5);
  line(0, 0, 7, 3);
  EXPECT_EQ(screen_text(0, 0, 8, 4, "0=. 5=#"),
            "##.......\n"
            "..##.....\n"
            "....##...\n"
            "......##.\n"
            ".........\n");
}

// One octant each: both ends drawn, one pixel per step along the longer axis, each the
// nearest to the ideal line, and the same pixels when drawn the other way round.
TEST_F(GraphicsTest, LineInAllEightDirections) {
  const std::pair<int, int> ends[] = {{9, 4},   {4, 9},   {-4, 9}, {-9, 4},
                                      {-9, -4}, {-4, -9}, {4, -9}, {9, -4}};
  const int x0 = 50, y0 = 50;
  for (const auto& [dx, dy] : ends) {
    SCOPED_TRACE(testing::Message() << "to (" << dx << ", " << dy << ")");
    std::memset(pc::vga_window(), 0, 64000);
    setcolor(7);
    line(x0, y0, x0 + dx, y0 + dy);
    const Points drawn = pixels_of(7);
    EXPECT_TRUE(drawn.count({x0, y0}));
    EXPECT_TRUE(drawn.count({x0 + dx, y0 + dy}));
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(steps + 1));
    for (const auto& [x, y] : drawn) {
      const double along = std::abs(dx) >= std::abs(dy) ? double(x - x0) / dx : double(y - y0) / dy;
      const double off =
          std::abs(dx) >= std::abs(dy) ? y - (y0 + along * dy) : x - (x0 + along * dx);
      EXPECT_LE(std::abs(off), 0.5) << "(" << x << ", " << y << ")";
    }
    std::memset(pc::vga_window(), 0, 64000);
    line(x0 + dx, y0 + dy, x0, y0);
    EXPECT_EQ(pixels_of(7), drawn) << "reversed";
  }
}

TEST_F(GraphicsTest, LineOfOnePointAndStraightLines) {
  setcolor(3);
  line(4, 4, 4, 4);
  line(0, 1, 5, 1);
  line(7, 0, 7, 3);
  EXPECT_EQ(screen_text(0, 0, 8, 4, "0=. 3=#"),
            ".......#.\n"
            "######.#.\n"
            ".......#.\n"
            ".......#.\n"
            "....#....\n");
}

TEST_F(GraphicsTest, LineClipsWhateverItsEnds) {
  setcolor(9);
  // The diagonal between opposite corners of the int range crosses the screen at x = y.
  line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  Points diagonal;
  for (int k = 0; k < 200; ++k) diagonal.insert({k, k});
  EXPECT_EQ(pixels_of(9), diagonal);

  std::memset(pc::vga_window(), 0, 64000);
  line(INT_MAX, 7, INT_MIN, 7);
  EXPECT_EQ(count_pixels(9), 320);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, 7), 9) << x;

  // Steep from far above to far below: it stays on the column where it crosses.
  std::memset(pc::vga_window(), 0, 64000);
  line(0, -1000000, 10, 1000000);
  EXPECT_EQ(count_pixels(9), 200);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(pixel(5, y), 9) << y;

  // Lines that pass beside the screen draw nothing.
  std::memset(pc::vga_window(), 0, 64000);
  line(-10, -1, 400, -1);
  line(320, INT_MIN, 320, INT_MAX);
  line(-51, 50, 50, -51);  // passes just outside the top left corner
  line(INT_MIN, INT_MAX, INT_MAX, INT_MAX);
  EXPECT_EQ(count_pixels(9), 0);
  EXPECT_TRUE(nothing_beyond_the_screen());
}

// ---- rectangle, putpixel, getpixel ------------------------------------------------------

TEST_F(GraphicsTest, RectangleIsAnOutlineInTheCurrentColour) {
  setcolor(4);
  rectangle(1, 1, 6, 4);
  EXPECT_EQ(screen_text(0, 0, 7, 5, "0=. 4=#"),
            "........\n"
            ".######.\n"
            ".#....#.\n"
            ".#....#.\n"
            ".######.\n"
            "........\n");
}

TEST_F(GraphicsTest, BarAndRectangleWithCornersBeyondTheScreen) {
  setfillstyle(SOLID_FILL, 2);
  bar(-20, -20, 3, 2);
  setcolor(4);
  rectangle(-5, 1, 6, 250);     // only its top and right sides show
  rectangle(-1, -1, 320, 200);  // just around the screen: nothing
  rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(screen_text(0, 0, 7, 3, "0=. 2=o 4=#"),
            "oooo....\n"
            "#######.\n"
            "oooo..#.\n"
            "......#.\n");
  EXPECT_EQ(screen_text(5, 197, 7, 199, "0=. 4=#"), ".#.\n.#.\n.#.\n");
  EXPECT_EQ(count_pixels(4), 7 + 198);
  EXPECT_TRUE(nothing_beyond_the_screen());
}

TEST_F(GraphicsTest, PutpixelAndGetpixelStayOnTheScreen) {
  putpixel(0, 0, 11);
  putpixel(319, 199, 12);
  putpixel(320, 0, 13);
  putpixel(-1, 5, 13);
  putpixel(0, 200, 13);
  putpixel(INT_MAX, INT_MIN, 13);
  putpixel(10, 10, 0x1FE);  // a colour is one byte
  EXPECT_EQ(getpixel(0, 0), 11u);
  EXPECT_EQ(getpixel(319, 199), 12u);
  EXPECT_EQ(getpixel(10, 10), 0xFEu);
  EXPECT_EQ(count_pixels(13), 0);
  EXPECT_TRUE(nothing_beyond_the_screen());
  pc::vga_window()[64000] = 77;  // past the last row: not a pixel
  EXPECT_EQ(getpixel(0, 200), 0u);
  EXPECT_EQ(getpixel(-1, 0), 0u);
  EXPECT_EQ(getpixel(INT_MIN, INT_MAX), 0u);
}

// ---- pieslice ---------------------------------------------------------------------------

TEST_F(GraphicsTest, PiesliceIsAFilledDiscOutlinedInTheCurrentColour) {
  setfillstyle(SOLID_FILL, 2);
  setcolor(9);
  pieslice(8, 6, 0, 360, 6);  // vertical radius 6 * 5 / 6 = 5
  EXPECT_EQ(screen_text(0, 0, 16, 12, "0=. 2=o 9=#"),
            ".................\n"
            "......#####......\n"
            "....##ooooo##....\n"
            "...#ooooooooo#...\n"
            "..#ooooooooooo#..\n"
            "..#ooooooooooo#..\n"
            "..#ooooooooooo#..\n"
            "..#ooooooooooo#..\n"
            "..#ooooooooooo#..\n"
            "...#ooooooooo#...\n"
            "....##ooooo##....\n"
            "......#####......\n"
            ".................\n");
}

// Pixels are 5:6 (width:height), so the disc is 5/6 as tall as wide in rows and as tall as
// wide on the 4:3 screen.
TEST_F(GraphicsTest, PiesliceFollowsTheDriversAspect) {
  setfillstyle(SOLID_FILL, 9);
  setcolor(9);
  pieslice(100, 100, 0, 360, 12);
  int left = 320, right = -1, top = 200, bottom = -1;
  for (const auto& [x, y] : pixels_of(9)) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  EXPECT_EQ(left, 88);
  EXPECT_EQ(right, 112);
  EXPECT_EQ(top, 90);
  EXPECT_EQ(bottom, 110);
  EXPECT_NEAR(double(bottom - top + 1) * 6 / (double(right - left + 1) * 5), 1.0, 0.02);
}

TEST_F(GraphicsTest, PiesliceDrawsSectorsCounterClockwise) {
  setfillstyle(SOLID_FILL, 2);
  setcolor(9);
  pieslice(1, 6, 0, 90, 6);  // the upper right quarter, both radii outlined
  EXPECT_EQ(screen_text(0, 0, 8, 7, "0=. 2=o 9=#"),
            ".........\n"
            ".###.....\n"
            ".#oo##...\n"
            ".#oooo#..\n"
            ".#ooooo#.\n"
            ".#ooooo#.\n"
            ".#######.\n"
            ".........\n");
  // From 300 to 60 degrees passes through 0: the right-hand side only.
  std::memset(pc::vga_window(), 0, 64000);
  pieslice(100, 100, 300, 60, 10);
  for (const auto& [x, y] : pixels_of(2)) ASSERT_GT(x, 100) << y;
  EXPECT_GT(count_pixels(2), 0);
}

// Clipping cuts the disc but does not change it: the part that shows is the part that
// shows of the same disc drawn wholly on the screen.
TEST_F(GraphicsTest, PiesliceClipsAtTheEdges) {
  setfillstyle(SOLID_FILL, 2);
  setcolor(9);
  pieslice(150, 100, 0, 360, 20);
  const std::string whole = screen_text(150, 100, 170, 117, "0=. 2=o 9=#");
  std::memset(pc::vga_window(), 0, 64000);
  pieslice(0, 0, 0, 360, 20);
  EXPECT_EQ(screen_text(0, 0, 20, 17, "0=. 2=o 9=#"), whole);

  // A disc larger than the screen fills it, and one far away draws nothing.
  std::memset(pc::vga_window(), 0, 64000);
  pieslice(160, 100, 0, 360, 30000);
  EXPECT_EQ(count_pixels(2), 64000);
  std::memset(pc::vga_window(), 0, 64000);
  pieslice(INT_MAX, INT_MIN, 0, 360, 100);
  pieslice(-200, 100, 0, 360, 100);
  EXPECT_EQ(count_pixels(0), 64000);
  EXPECT_TRUE(nothing_beyond_the_screen());
}

TEST_F(GraphicsTest, PiesliceOfRadiusZeroIsOnePixelOfOutline) {
  setfillstyle(SOLID_FILL, 2);
  setcolor(9);
  pieslice(5, 5, 0, 360, 0);
  EXPECT_EQ(pixels_of(9), (Points{{5, 5}}));
  EXPECT_EQ(count_pixels(2), 0);
}

// ---- floodfill --------------------------------------------------------------------------

TEST_F(GraphicsTest, FloodfillIsClosedByADiagonalOnePixelLine) {
  setcolor(8);
  line(0, 6, 6, 0);
  setfillstyle(SOLID_FILL, 7);
  floodfill(0, 0, 8);
  EXPECT_EQ(screen_text(0, 0, 7, 7, "0=. 7=o 8=#"),
            "oooooo#.\n"
            "ooooo#..\n"
            "oooo#...\n"
            "ooo#....\n"
            "oo#.....\n"
            "o#......\n"
            "#.......\n"
            "........\n");
}

TEST_F(GraphicsTest, FloodfillOfTheEmptyScreenFillsAllOfIt) {
  setfillstyle(SOLID_FILL, 3);
  floodfill(160, 100, 15);
  EXPECT_EQ(count_pixels(3), 64000);
  EXPECT_TRUE(nothing_beyond_the_screen());
}

// A serpentine path one pixel wide: up one column, over, down the next, 160 columns in
// all. The fill must turn back after every step across and go on for 32,000 pixels, far
// past any depth a recursive fill could take on the call stack.
TEST_F(GraphicsTest, FloodfillFollowsAWindingPathToItsEnd) {
  setfillstyle(SOLID_FILL, 8);
  bar(0, 0, 319, 199);
  setfillstyle(SOLID_FILL, 0);
  for (int x = 0; x < 320; x += 2) bar(x, 0, x, 199);  // the columns
  for (int x = 1; x < 319; x += 2) {
    const int y = x % 4 == 1 ? 199 : 0;  // joined at the bottom, then at the top
    bar(x, y, x, y);
  }
  const int open = count_pixels(0);
  ASSERT_EQ(open, 160 * 200 + 159);
  setfillstyle(SOLID_FILL, 5);
  floodfill(0, 0, 8);
  EXPECT_EQ(count_pixels(5), open);
  EXPECT_EQ(count_pixels(0), 0);
}

TEST_F(GraphicsTest, FloodfillSpreadsOverAnyColourButTheBorder) {
  setcolor(8);
  rectangle(0, 0, 9, 5);
  setcolor(7);
  line(4, 1, 4, 4);  // already the fill colour: not a wall
  setcolor(3);
  line(6, 1, 6, 4);  // another colour: not a wall either
  setfillstyle(SOLID_FILL, 7);
  floodfill(1, 1, 8);
  EXPECT_EQ(screen_text(0, 0, 10, 6, "0=. 7=o 8=#"),
            "##########.\n"
            "#oooooooo#.\n"
            "#oooooooo#.\n"
            "#oooooooo#.\n"
            "#oooooooo#.\n"
            "##########.\n"
            "...........\n");
}

TEST_F(GraphicsTest, FloodfillInTheBorderColourFillsTheRegionOnce) {
  setcolor(8);
  rectangle(2, 2, 6, 5);
  setfillstyle(SOLID_FILL, 8);
  floodfill(4, 3, 8);
  EXPECT_EQ(count_pixels(8), 5 * 4);
}

TEST_F(GraphicsTest, FloodfillStartingOnTheBorderOrOffTheScreenFillsNothing) {
  setcolor(8);
  line(0, 5, 319, 5);
  setfillstyle(SOLID_FILL, 7);
  const std::pair<int, int> starts[] = {{10, 5},  {-1, 0}, {320, 10},
                                        {5, 200}, {0, -1}, {INT_MIN, INT_MAX}};
  for (const auto& [x, y] : starts) floodfill(x, y, 8);
  EXPECT_EQ(count_pixels(7), 0);
}

// ---- outtextxy --------------------------------------------------------------------------

// The text `s` as the font draws it from (0, 0): '#' for a set pixel, '.' for the rest.
std::string glyphs_as_text(const std::string& s, int first_row = 0, int rows = 8,
                           int first_column = 0) {
  std::string text;
  for (int r = first_row; r < first_row + rows; ++r) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const std::uint8_t bits = pc::glyph(static_cast<unsigned char>(s[i]))[r];
      for (int c = 0; c < 8; ++c)
        if (static_cast<int>(i) * 8 + c >= first_column) text += bits & (0x80 >> c) ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

TEST_F(GraphicsTest, OuttextxyPutsTheFirstCharactersTopLeftAtThePoint) {
  setfillstyle(SOLID_FILL, 1);
  bar(0, 0, 319, 199);
  setcolor(14);
  outtextxy(10, 20, "Hi?");
  EXPECT_EQ(screen_text(10, 20, 33, 27, "1=. 14=#"), glyphs_as_text("Hi?"));
  // Only the strokes are drawn: everything else keeps its colour.
  EXPECT_EQ(count_pixels(1) + count_pixels(14), 64000);
  EXPECT_EQ(screen_text(9, 19, 34, 19, "1=."), std::string(26, '.') + "\n");
  EXPECT_EQ(screen_text(9, 28, 34, 28, "1=."), std::string(26, '.') + "\n");
}

TEST_F(GraphicsTest, OuttextxyClipsAtTheEdges) {
  setcolor(14);
  outtextxy(-3, -2, "AB");
  EXPECT_EQ(screen_text(0, 0, 12, 5, "0=. 14=#"), glyphs_as_text("AB", 2, 6, 3));
  outtextxy(316, 196, "W");
  std::string corner;
  for (int r = 0; r < 4; ++r) corner += glyphs_as_text("W", r, 1).substr(0, 4) + "\n";
  EXPECT_EQ(screen_text(316, 196, 319, 199, "0=. 14=#"), corner);
  const int drawn = count_pixels(14);
  outtextxy(INT_MAX - 3, 50, "far off");
  outtextxy(INT_MIN, 50, "far off");
  outtextxy(0, INT_MAX, "far off");
  outtextxy(0, -8, "just above");
  EXPECT_EQ(count_pixels(14), drawn);
  EXPECT_TRUE(nothing_beyond_the_screen());
}

}  // namespace
