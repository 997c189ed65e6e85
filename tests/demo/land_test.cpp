// The row of points: the push away from the pointer, the clamps and the drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "land.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;

TEST(Land, InitSetsEveryHeightTo100) {
  for (double& h : land) h = 3;
  init_land();
  for (double h : land) EXPECT_EQ(h, 100.0);
}

TEST(Land, PointerLevelWithTwoPointsAtDistanceOne) {
  init_land();
  move_land(51, 100);
  EXPECT_EQ(land[0], 105.0) << "column 50, level with the pointer: pushed down";
  EXPECT_EQ(land[1], 105.0) << "column 52";
  EXPECT_EQ(land[2], 100.0 + 5.0 / 9.0) << "column 54, distance 3";
}

// First-frame heights where the sum or difference, formed in double alone, would land one
// unit in the last place away: the extended result lies on a point halfway between doubles.
TEST(Land, NewHeightsAreFormedInExtendedPrecisionThenStored) {
  const struct {
    int kx, ky, k;
    double height;  // a sum or difference rounded once to double gives the neighbour
  } cases[] = {
      {0, 30, 78, 0x1.90001bb090c4ep+6},   // pushed down by 0x1.bb090c4e80005p-14; not ...4f
      {0, 71, 5, 0x1.9001272405998p+6},    // pushed down; not ...97
      {0, 129, 5, 0x1.8ffed8dbfa668p+6},   // pushed up; not ...69
      {0, 170, 78, 0x1.8fffe44f6f3b2p+6},  // pushed up; not ...b1
      {1, 51, 102, 0x1.900013bc9df8p+6},   // not ...81
  };
  for (const auto& c : cases) {
    init_land();
    move_land(c.kx, c.ky);
    EXPECT_EQ(land[c.k], c.height) << std::hexfloat << "pointer (" << c.kx << ", " << c.ky
                                   << "), point " << c.k << ": " << land[c.k];
  }
}

TEST(Land, PointerBelowAPointPushesItUp) {
  init_land();
  move_land(50, 101);
  EXPECT_EQ(land[0], 95.0);
}

TEST(Land, PushFallsWithTheSquareOfTheDistance) {
  init_land();
  move_land(50, 200);  // the pointer 100 rows below point 0
  EXPECT_DOUBLE_EQ(land[0], 100.0 - 0.0005);
}

TEST(Land, HeightsStayBetween10And190) {
  init_land();
  land[0] = 189;
  move_land(50, 189);  // level, distance 0 as distanza sees it: pushed to the far bound
  EXPECT_EQ(land[0], 190.0);
  land[0] = 189;
  move_land(51, 189);  // level, distance 1: 189 + 5 clamps to 190
  EXPECT_EQ(land[0], 190.0);
  land[0] = 12;
  move_land(51, 13);  // below it, distance about 1.4: 12 - 2.5 clamps to 10
  EXPECT_EQ(land[0], 10.0);
}

TEST(Land, PointerExactlyOnAPointSendsItToTheBoundAwayFromThePointer) {
  init_land();
  move_land(50, 100);  // on point 0, level: pushed down
  EXPECT_EQ(land[0], 190.0);
  land[3] = 80;
  move_land(56, 80);  // on point 3
  EXPECT_EQ(land[3], 190.0);
  for (double h : land) EXPECT_FALSE(std::isnan(h));
}

TEST(Land, NoPointMovesBackTowards100WithAStillPointer) {
  init_land();
  double before[max_P];
  for (int frame = 0; frame < 5000; ++frame) {
    std::copy(land, land + max_P, before);
    move_land(160, 60);
    for (int k = 0; k < max_P; ++k) ASSERT_GE(land[k], before[k]) << k << " at frame " << frame;
  }
  EXPECT_GT(land[55], 110.0) << "pushed on, ever more slowly";
}

class DrawLand : public GraphicsTest {};

TEST_F(DrawLand, PointsStandInEverySecondColumnOnTheWholeRowOfTheirHeight) {
  init_land();
  land[0] = 10.9;
  land[1] = 190;
  land[2] = 150.99;
  draw_land();
  EXPECT_EQ(mode13_test::pixel(50, 10), 30);
  EXPECT_EQ(mode13_test::pixel(52, 190), 30);
  EXPECT_EQ(mode13_test::pixel(54, 150), 30);
  EXPECT_EQ(mode13_test::pixel(268, 100), 30);
  EXPECT_EQ(mode13_test::count_pixels(30), 110);
  EXPECT_EQ(mode13_test::screen_text(54, 99, 61, 101, "0=. 30=o"),
            "........\n"
            "..o.o.o.\n"
            "........\n");
}

}  // namespace
