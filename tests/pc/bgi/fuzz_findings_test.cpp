// Inputs that the fuzz targets found to go wrong, kept as tests of the behaviour fixed.
#include <gtest/gtest.h>

#include <climits>

#include "pc/runtime/graphics.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::pixel;

using FuzzFinding = GraphicsTest;

// The span of a sector is the true difference of its angles modulo 360, also for angles
// whose difference overflows an int: from INT_MIN (232 degrees) to INT_MAX, 255 degrees
// counter-clockwise, to 127 degrees. So the right of the disc is in it and the left not.
TEST_F(FuzzFinding, ASectorBetweenAnglesAtTheIntLimitsSpansTheirTrueDifference) {
  setfillstyle(SOLID_FILL, 4);
  setcolor(15);
  pieslice(160, 100, INT_MIN, INT_MAX, 30);
  EXPECT_EQ(pixel(160 + 15, 100), 4) << "0 degrees lies in the sector";
  EXPECT_EQ(pixel(160 - 15, 100), 0) << "180 degrees does not";
}

}  // namespace
