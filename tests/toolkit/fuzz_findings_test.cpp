// Inputs that the fuzz targets found to go wrong in the toolkit, kept as tests of the
// behaviour fixed.
#include <gtest/gtest.h>

#include <climits>

#include "graph.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::pixel;

using ToolkitFuzzFinding = GraphicsTest;

// A panel's inner frames lie at corners offset in 16 bits, also from corners at the int
// limits, where the offset itself would overflow an int: INT_MAX + 1 is 0 and INT_MAX + 2
// is 1 in 16 bits, so the inner frames' sides fall on columns 0 and 1 while the panel
// fills its rows across the whole screen.
TEST_F(ToolkitFuzzFinding, APanelAtTheIntLimitsOffsetsItsFramesIn16Bits) {
  barra(INT_MAX, 10, INT_MIN, 50);
  EXPECT_EQ(pixel(100, 10), 10) << "the outer frame's top";
  EXPECT_EQ(pixel(100, 30), 0) << "the panel's inside";
  EXPECT_EQ(pixel(0, 30), 15) << "the middle frame's side";
  EXPECT_EQ(pixel(1, 30), 20) << "the inner frame's side";
}

}  // namespace
