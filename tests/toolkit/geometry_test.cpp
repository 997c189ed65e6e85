// Angles, distances in space, rotations in the plane and the length of a string.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graph.h"

namespace {

// Stands for both an input and an expected result; EXPECT_EQ on it passes only for an actual
// infinity of the right sign, not for some very large finite value.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- angle conversions ------------------------------------------------------------------

TEST(AngleConversion, GradRadGivesTheTruncatedFactorsFiguresBitForBit) {
  // The expected figures follow from the short factor 0.00555555: 180 times it is 0.999999, so 180
  // degrees give 0.999999 of pi, and 90 degrees half of that. They are compared exactly, so a
  // change in the factor or in the rounding of the products can fail here.
  struct Case {
    double gradi, radianti;
  } cases[] = {
      {0, 0},
      {180, 3.1415895119971395},
      {90, 1.5707947559985698},
      {-90, -1.5707947559985698},
  };
  for (const Case& c : cases) EXPECT_EQ(grad_rad(c.gradi), c.radianti) << c.gradi << " degrees";
}

TEST(AngleConversion, GradRadFallsShortOfTheExactConversionByOnePartInAMillion) {
  EXPECT_NE(grad_rad(180), 3.141592653589793);
  // The test above pins single figures; the ratio shows the size of the shortfall, with a
  // tolerance of only a few units in the last place near 1.
  EXPECT_NEAR(grad_rad(180) / 3.141592653589793, 0.999999, 1e-15);
}

TEST(AngleConversion, RadGradGivesExactDegrees) {
  // In this direction the factor is not cut short, so pi comes back as exactly 180.
  EXPECT_EQ(rad_grad(3.141592653589793), 180.0);
  EXPECT_EQ(rad_grad(1), 57.29577951308232);
  EXPECT_EQ(rad_grad(0), 0.0);
  EXPECT_EQ(rad_grad(-3.141592653589793), -180.0);
}

TEST(AngleConversion, TheTwoConversionsAreNotInverse) {
  // Going there and back keeps the shortfall of grad_rad: 180 times 0.999999 is 179.99982.
  EXPECT_NEAR(rad_grad(grad_rad(180)), 179.99982, 1e-11);
  EXPECT_NE(rad_grad(grad_rad(180)), 180.0);
}

TEST(AngleConversion, ExtendedIntermediatesKeepAProductBeyondDoubleRangeFinite) {
  // pi times 1e308 lies beyond the double range, but only the final result is stored.
  const double radianti = grad_rad(1e308);
  // The product with pi is about 3.14e308, past the largest double of about 1.8e308. The short
  // factor then brings it down to about 1.7e306, so the result is finite only if the intermediate
  // was not rounded to a double.
  EXPECT_TRUE(std::isfinite(radianti));
  EXPECT_NEAR(radianti / 1e308, 3.141592653589793 * 0.00555555, 1e-15);
}

TEST(AngleConversion, AResultBeyondDoubleRangeIsInfinite) {
  // 1e307 times 57.3 is about 5.7e308. Here the final result itself is too large, so wider
  // intermediates cannot save it.
  EXPECT_EQ(rad_grad(1e307), kInfinity);
  EXPECT_EQ(rad_grad(-1e307), -kInfinity);
  EXPECT_EQ(rad_grad(std::numeric_limits<double>::max()), kInfinity);
  EXPECT_EQ(grad_rad(kInfinity), kInfinity);
}

// ---- distance in space ------------------------------------------------------------------

TEST(Distance3D, MeasuresTheSameInBothDirections) {
  // Whole-number cases with exact roots: 1 + 4 + 4 is 9, and in the last case differences of 3, 4
  // and 12 give 169, whose root is 13.
  EXPECT_EQ(distanza_3D(0, 0, 0, 1, 2, 2), 3.0);
  EXPECT_EQ(distanza_3D(1, 2, 2, 0, 0, 0), 3.0);
  EXPECT_EQ(distanza_3D(-4, 7, 1.5, -4, 7, 1.5), 0.0);
  EXPECT_EQ(distanza_3D(10, 20, 30, 13, 24, 42), 13.0);
}

TEST(Distance3D, ASumOfSquaresBeyondDoubleRangeGivesInfinity) {
  // The sum is handed to sqrt as a double, so 1e400 overflows although its root would fit.
  EXPECT_EQ(distanza_3D(0, 0, 0, 1e200, 0, 0), kInfinity);
  // The difference alone, 3e308, already lies past the double range, before anything is squared.
  EXPECT_EQ(distanza_3D(1.5e308, 0, 0, -1.5e308, 0, 0), kInfinity);
  // Just inside the limit: three squares of 1e306 add up to 3e306, which still fits in a double.
  EXPECT_DOUBLE_EQ(distanza_3D(0, 0, 0, 1e153, 1e153, 1e153), std::sqrt(3.0) * 1e153);
  EXPECT_EQ(distanza_3D(0, 0, 0, 1e154, 1e154, 0), kInfinity) << "2e308 is just beyond";
}

// ---- rotation ---------------------------------------------------------------------------

TEST(Rotation, AQuarterTurnMovesAPointRightOfTheCentreToBelowIt) {
  double x1 = 0, y1 = 0;
  rotax(110, 100, 100, 100, 90, x1, y1);
  // Ninety degrees convert to about 1.57e-6 radians too little. At a radius of 10 that leaves x
  // about 1.57e-5 to the right of the centre, while y falls short only by the square of the error,
  // about 1.2e-11.
  EXPECT_NEAR(x1, 100.0000157, 0.5e-7);
  EXPECT_NEAR(y1, 109.99999999999, 0.5e-11);
  EXPECT_NE(x1, 100.0) << "the short factor keeps it off the exact spot";
  EXPECT_NE(y1, 110.0);
}

TEST(Rotation, ANegativeAngleTurnsCounterClockwise) {
  double x1 = 0, y1 = 0;
  rotax(110, 100, 100, 100, -90, x1, y1);
  EXPECT_NEAR(x1, 100.0000157, 0.5e-7);
  // Rows grow downwards, so a counter-clockwise quarter turn ends above the centre, at a y of
  // about 90.
  EXPECT_NEAR(y1, 90.00000000001, 0.5e-11);
}

TEST(Rotation, AFullTurnDoesNotComeBackExactly) {
  double x1 = 0, y1 = 0;
  rotax(10, 0, 0, 0, 360, x1, y1);
  // The conversion error is four times that of a quarter turn, about 6.28e-6 radians. The turn
  // stops short of the start, so y is slightly negative: 10 times the error is 6.28e-5.
  EXPECT_NEAR(x1, 9.9999999998, 0.5e-10);
  EXPECT_NEAR(y1, -0.0000628, 0.5e-7);
}

TEST(Rotation, TheCentreStaysExactlyWhereItIsForEveryAngle) {
  const double centres[][2] = {{0, 0}, {100, 100}, {-3.25, 1e6}, {0.1, -0.7}};
  const double angles[] = {0, 1, 45, 90, 137.5, 180, 270, 360, -33, 1e5};
  for (const auto& c : centres) {
    for (double angle : angles) {
      // No centre has -1 as a coordinate, so an output left unwritten would fail the exact
      // comparison.
      double x1 = -1, y1 = -1;
      rotax(c[0], c[1], c[0], c[1], angle, x1, y1);
      EXPECT_EQ(x1, c[0]) << angle << " degrees";
      EXPECT_EQ(y1, c[1]) << angle << " degrees";
    }
  }
}

TEST(Rotation, TurnsAPointInPlace) {
  double apart_x = 0, apart_y = 0;
  rotax(110, 100, 100, 100, 30, apart_x, apart_y);
  double x = 110, y = 100;
  // The same variables are the point going in and the result coming out, so the outputs may alias
  // the inputs.
  rotax(x, y, 100, 100, 30, x, y);
  EXPECT_EQ(x, apart_x);
  EXPECT_EQ(y, apart_y) << "y is computed from the point before the turn";

  // With cosine 0 and sine 1, the new x is 0. Had y been computed from that new x, it would be 0
  // as well instead of 10.
  double px = 10, py = 0;
  rotax_pro(px, py, 0, 0, 0, 1, px, py);
  EXPECT_EQ(px, 0.0);
  EXPECT_EQ(py, 10.0);
}

TEST(Rotation, RotaxProTurnsByTheGivenCosineAndSine) {
  // The cases fit x1 = x0 + dx * cos - dy * sin and y1 = y0 + dx * sin + dy * cos. For the 3-4-5
  // case dx is 3 and dy is 4, so x1 is 1 + 1.8 - 3.2 = -0.4 and y1 is 2 + 2.4 + 2.4 = 6.8. The
  // pair need not have length 1.
  struct Case {
    double x, y, x0, y0, cos_angle, sin_angle, x1, y1;
  } cases[] = {
      {10, 0, 0, 0, 0, 1, 0, 10},  // a quarter turn, exactly
      {10, 0, 0, 0, 2, 0, 20, 0},  // no turn, twice as far
      {13, 2, 3, 2, 0, 2, 3, 22},  // a quarter turn about (3, 2), twice as far
      // the angle of the 3-4-5 triangle
      {4, 6, 1, 2, 0.6, 0.8, -0.4, 6.8},
      {4, 6, 1, 2, -1, 0, -2, -2},  // a half turn
      {4, 6, 1, 2, 0, 0, 1, 2},     // a zero pair collapses onto the centre
  };
  for (const Case& c : cases) {
    double x1 = -99, y1 = -99;
    rotax_pro(c.x, c.y, c.x0, c.y0, c.cos_angle, c.sin_angle, x1, y1);
    EXPECT_DOUBLE_EQ(x1, c.x1) << c.cos_angle << ", " << c.sin_angle;
    EXPECT_DOUBLE_EQ(y1, c.y1) << c.cos_angle << ", " << c.sin_angle;
  }
}

TEST(Rotation, RotaxProWithAScaledPairScalesTheDistanceFromTheCentre) {
  const double angle = grad_rad(25);
  double x1 = 0, y1 = 0;
  rotax_pro(17, -4, 5, 1, 3 * std::cos(angle), 3 * std::sin(angle), x1, y1);
  // The point lies (12, -5) from the centre, a distance of 13, so the scaled pair must put it 39
  // away.
  EXPECT_NEAR(std::hypot(x1 - 5, y1 - 1), 3 * std::hypot(12, -5), 1e-12);
  double tx = 0, ty = 0;
  rotax(17, -4, 5, 1, 25, tx, ty);
  // The angle goes through grad_rad for rotax_pro as well; the exact 25 degrees would differ from
  // the turn rotax makes by more than the tolerance.
  EXPECT_NEAR(std::atan2(y1 - 1, x1 - 5), std::atan2(ty - 1, tx - 5), 1e-12) << "same direction";
}

TEST(Rotation, RotaxIsRotaxProWithTheCosineAndSineOfItsAngle) {
  for (double angle : {0.0, 30.0, 90.0, 200.0, -75.0}) {
    const double radianti = grad_rad(angle);
    double x1 = 0, y1 = 0, px = 0, py = 0;
    rotax(37.5, -12, 4, 9, angle, x1, y1);
    rotax_pro(37.5, -12, 4, 9, std::cos(radianti), std::sin(radianti), px, py);
    // Equality is exact, so this holds only while rotax converts its angle as grad_rad does and
    // uses the same formula as rotax_pro.
    EXPECT_EQ(x1, px) << angle;
    EXPECT_EQ(y1, py) << angle;
  }
}

// ---- string length ----------------------------------------------------------------------

TEST(StringLength, CountsTheBytesBeforeTheZeroAsA16BitSignedCount) {
  // The expected value is the low 16 bits of the length read as signed: 32768 becomes -32768, and
  // 65536 becomes 0, the same answer as for an empty string.
  struct Case {
    std::size_t bytes;
    int expected;
  } cases[] = {
      {0, 0},          {1, 1},      {5, 5},     {32767, 32767},
      {32768, -32768}, {65535, -1}, {65536, 0}, {70000, 70000 - 65536},
  };
  for (const Case& c : cases) {
    const std::string text(c.bytes, 'a');
    EXPECT_EQ(lung_string(text.c_str()), c.expected) << c.bytes << " bytes";
  }
}

TEST(StringLength, StopsAtTheFirstZeroByte) {
  EXPECT_EQ(lung_string("mouse"), 5);
  // The literal holds a zero in its middle, and the two characters after it must not be counted.
  EXPECT_EQ(lung_string("ab\0cd"), 2);
  EXPECT_EQ(lung_string("\xff\x80"), 2) << "bytes above 127 count like any other";
}

}  // namespace
