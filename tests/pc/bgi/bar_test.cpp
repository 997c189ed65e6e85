// bar, setfillstyle, and calls made without an open library.
#include <gtest/gtest.h>

#include <filesystem>

#include "pc/hardware/memory.h"
#include "pc/machine.h"
#include "pc/runtime/graphics.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::screen_text;

// Both corners belong to the bar: columns 2 to 5 and rows 1 to 3, 4 by 3 pixels. The text takes in
// a margin around them, so a stray outline would show.
TEST_F(GraphicsTest, BarFillsBothCornersAndNoOutline) {
  setfillstyle(SOLID_FILL, 5);
  bar(2, 1, 5, 3);
  EXPECT_EQ(screen_text(0, 0, 7, 4, "0=. 5=#"),
            "........\n"
            "..####..\n"
            "..####..\n"
            "..####..\n"
            "........\n");
}

TEST_F(GraphicsTest, BarClipsAtTheScreensEdges) {
  setfillstyle(SOLID_FILL, 9);
  // Clipping leaves columns 0 to 2 of rows 0 and 1 here, and columns 317 to 319 of rows 198 and
  // 199 below: 6 pixels each.
  bar(-1000, -5, 2, 1);
  bar(317, 198, 32767, 32767);
  bar(-32768, 100, -1, 120);  // wholly off the screen
  EXPECT_EQ(screen_text(0, 0, 3, 2, "0=. 9=#"), "###.\n###.\n....\n");
  EXPECT_EQ(screen_text(316, 197, 319, 199, "0=. 9=#"), "....\n.###\n.###\n");
  EXPECT_EQ(mode13_test::count_pixels(9), 6 + 6);
  // The 320 x 200 pixels take bytes 0 to 63999 of the 64 KB window; a row not clipped at the
  // bottom would land past them.
  for (int i = 64000; i < 65536; ++i) ASSERT_EQ(pc::vga_window()[i], 0) << "beyond the screen";
}

TEST_F(GraphicsTest, BarTakesItsCornersInEitherOrder) {
  setfillstyle(SOLID_FILL, 3);
  bar(5, 3, 2, 1);
  EXPECT_EQ(mode13_test::count_pixels(3), 4 * 3);
}

TEST_F(GraphicsTest, EmptyFillClearsAndUnknownPatternsAreRefused) {
  setfillstyle(SOLID_FILL, 4);
  bar(0, 0, 9, 9);
  // A refused call must change nothing: the colour stays 4 as well as the pattern.
  setfillstyle(7, 8);
  EXPECT_EQ(graphresult(), grError);
  fillsettingstype fill;
  getfillsettings(&fill);
  EXPECT_EQ(fill.pattern, SOLID_FILL);
  EXPECT_EQ(fill.color, 4);
  setfillstyle(EMPTY_FILL, 4);
  bar(0, 0, 4, 9);
  // The empty fill paints colour 0 even though it was given 4, so 5 of the 10 columns remain, 10
  // rows high.
  EXPECT_EQ(mode13_test::count_pixels(4), 50);
}

TEST_F(GraphicsTest, TheScreenStartsWithTheDefaultPalette) {
  const auto& dac = machine().video.dac;
  auto rgb = [&](int i) { return std::array<int, 3>{dac[3 * i], dac[3 * i + 1], dac[3 * i + 2]}; };
  EXPECT_EQ(rgb(0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(rgb(15), (std::array<int, 3>{63, 63, 63}));
  EXPECT_EQ(rgb(30), (std::array<int, 3>{56, 56, 56})) << "the points' light grey";
  EXPECT_EQ(rgb(40), (std::array<int, 3>{63, 0, 0})) << "the pointer's red";
  EXPECT_EQ(rgb(32), (std::array<int, 3>{0, 0, 63}));
  EXPECT_EQ(rgb(248), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(GraphicsTest, ABarAsWideAsTheScreenFillsItsRowsAndNoMore) {
  // Unclipped, the 406 columns would run on into the neighbouring rows.
  setfillstyle(SOLID_FILL, 7);
  bar(-5, 1, 400, 2);
  const char* expected =
      "....\n"
      "####\n"
      "####\n"
      "....\n";
  EXPECT_EQ(screen_text(0, 0, 3, 3, "0=. 7=#"), expected);
  EXPECT_EQ(screen_text(316, 0, 319, 3, "0=. 7=#"), expected);
  EXPECT_EQ(mode13_test::count_pixels(7), 2 * 320);
}

}  // namespace
