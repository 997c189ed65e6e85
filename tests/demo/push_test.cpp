// The pushes four points at a time against the reference (distanza and an extended division),
// bit for bit, where the processor runs the four-lane form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "graph.h"
#include "land.h"
#include "push.h"

namespace {

bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// The number of points whose four-lane push differs from the reference's.
int differences(int kx, int ky, const std::vector<double>& heights) {
  std::vector<double> valori(heights.size());
  four_lane_pushes(kx, ky, heights.data(), valori.data(), static_cast<int>(heights.size()));
  int different = 0;
  for (int k = 0; k < static_cast<int>(heights.size()); ++k) {
    const double expected = push_of_point(kx, ky, k, heights[k]);
    if (!same_bits(valori[k], expected)) {
      if (++different <= 3)
        ADD_FAILURE() << "pointer (" << kx << ", " << ky << "), point " << k << " at height "
                      << std::hexfloat << heights[k] << ": " << valori[k] << " instead of "
                      << expected;
    }
  }
  return different;
}

class FourLanePushes : public testing::Test {
 protected:
  void SetUp() override {
    if (!four_lane_pushes_available()) GTEST_SKIP() << "this processor has no AVX2 and FMA";
  }
};

// Points where a plain double quotient 5/d² rounds otherwise than the extended one.
TEST_F(FourLanePushes, QuotientsThatDoublesAloneRoundWrongly) {
  struct Case {
    int kx, ky, k;
    double height;
  };
  const Case cases[] = {{128, 124, 1, 0x1.27b4d86efaff7p+7},
                        {288, 128, 105, 0x1.0abcbb24adcf7p+7},
                        {33, 105, 56, 0x1.6c889bd67415ap+7},
                        {300, 112, 53, 0x1.de8e5d093f809p+3}};
  for (const Case& c : cases) {
    std::vector<double> heights(c.k + 1, 100.0);
    heights[c.k] = c.height;
    const double d = distanza(static_cast<float>(c.kx), static_cast<float>(c.ky),
                              static_cast<float>(column_of(c.k)), static_cast<float>(c.height));
    ASSERT_NE(push_of_point(c.kx, c.ky, c.k, c.height), 5.0 / (d * d)) << "not a hard case";
    EXPECT_EQ(differences(c.kx, c.ky, heights), 0);
  }
}

// Every pointer position on the screen and a little beyond, over heights of every kind the
// demo reaches: whole, at the bounds, level with the pointer's rows, and with all their bits.
TEST_F(FourLanePushes, EveryPointerPositionOverTheDemosHeights) {
  std::mt19937_64 random(1);
  std::vector<double> heights(max_P);
  for (int k = 0; k < max_P; ++k) {
    switch (k % 5) {
      case 0:
        heights[k] = 10 + k;
        break;
      case 1:
        heights[k] = k % 2 ? 10 : 190;
        break;
      case 2:
        heights[k] = 100 + 5.0 / (k * k);
        break;
      default:
        heights[k] = std::uniform_real_distribution<double>(10, 190)(random);
    }
  }
  int different = 0;
  for (int ky = -2; ky < 202; ++ky)
    for (int kx = -2; kx < 322; ++kx) different += differences(kx, ky, heights);
  EXPECT_EQ(different, 0);
}

// Random rows, pointers far off and heights the demo never leaves behind (below 10, huge,
// infinite, not a number, raw bit patterns), which the four-lane form hands to the reference.
TEST_F(FourLanePushes, RandomRowsAndHeightsOutsideTheDemosRange) {
  std::mt19937_64 random(2);
  std::vector<double> heights(max_P);
  int different = 0;
  for (int frame = 0; frame < 20000; ++frame) {
    int kx = static_cast<int>(random() % 340) - 10, ky = static_cast<int>(random() % 220) - 10;
    if (frame % 4 == 1) {
      kx = static_cast<int>(random() % 9000) - 4500;
      ky = static_cast<int>(random() % 9000) - 4500;
    } else if (frame % 4 == 2) {
      kx = static_cast<int>(random());
      ky = static_cast<int>(random());
    }
    for (double& h : heights) {
      const std::uint64_t pick = random() % 8;
      if (pick < 4) {
        h = std::uniform_real_distribution<double>(10, 190)(random);
      } else if (pick == 4) {
        h = ky + std::ldexp(static_cast<double>(random() % 2001) - 1000,
                            -static_cast<int>(random() % 30));
      } else if (pick == 5) {
        const std::uint64_t bits = random();
        std::memcpy(&h, &bits, sizeof h);
      } else if (pick == 6) {
        h = std::uniform_real_distribution<double>(-5000, 5000)(random);
      } else {
        const double odd[] = {0.0,
                              -0.0,
                              1e-30,
                              3e38,
                              1e300,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
        h = odd[random() % 7];
      }
    }
    different += differences(kx, ky, heights);
  }
  EXPECT_EQ(different, 0);
}

// Rows whose length is not a multiple of four: the last group is partial, and nothing past
// the row is written.
TEST_F(FourLanePushes, PartialGroupsWriteOnlyTheirPoints) {
  for (int count = 1; count <= 9; ++count) {
    std::vector<double> heights(count);
    for (int k = 0; k < count; ++k) heights[k] = 20.5 + 17 * k;
    std::vector<double> valori(count + 4, -1.0);
    four_lane_pushes(160, 60, heights.data(), valori.data(), count);
    for (int k = 0; k < count; ++k)
      EXPECT_TRUE(same_bits(valori[k], push_of_point(160, 60, k, heights[k]))) << count << " " << k;
    for (int k = count; k < count + 4; ++k) EXPECT_EQ(valori[k], -1.0) << count;
  }
}

}  // namespace
