// The software extended precision against this processor's x87 long double, result for
// result: the same sign, exponent and 64-bit significand, and the same double when stored.
#include "pc/fpu/soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using pc::SoftExtended;
using Kind = SoftExtended::Kind;

constexpr bool kX87 = std::numeric_limits<long double>::digits == 64;

// Whether `soft` holds exactly the x87 value `hard`. NaNs only need to be NaNs.
::testing::AssertionResult same_value(const SoftExtended& soft, long double hard) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &hard, sizeof hard);
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  const bool negative = bytes[9] & 0x80;
  const int field = (bytes[9] & 0x7F) << 8 | bytes[8];
  const Kind kind = std::isnan(hard)   ? Kind::nan
                    : std::isinf(hard) ? Kind::infinity
                    : hard == 0        ? Kind::zero
                                       : Kind::finite;
  if (soft.kind() != kind) return ::testing::AssertionFailure() << "a different kind of value";
  if (kind == Kind::nan) return ::testing::AssertionSuccess();
  if (soft.negative() != negative) return ::testing::AssertionFailure() << "another sign";
  if (kind == Kind::finite &&
      (soft.significand() != significand || soft.exponent() != field - 16383))
    return ::testing::AssertionFailure()
           << std::hex << "significand " << soft.significand() << " instead of " << significand
           << std::dec << ", exponent " << soft.exponent() << " instead of " << field - 16383;
  const double stored = soft.to_double(), expected = static_cast<double>(hard);
  if (std::memcmp(&stored, &expected, sizeof stored) != 0)
    return ::testing::AssertionFailure() << "stored as " << stored << " instead of " << expected;
  return ::testing::AssertionSuccess();
}

// Doubles of every kind: raw bits, small whole numbers, nearby values that cancel, subnormals
// and the special values.
double some_double(std::mt19937_64& random) {
  switch (random() % 6) {
    case 0: {
      const std::uint64_t bits = random();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    case 1:
      return static_cast<double>(static_cast<int>(random() % 2001) - 1000);
    case 2:
      return 100.0 +
             std::ldexp(static_cast<double>(random() % 4096), -static_cast<int>(random() % 60));
    case 3:
      return std::uniform_real_distribution<double>(-200, 200)(random);
    case 4:
      return std::ldexp(static_cast<double>(random() >> 11),
                        -1074 - static_cast<int>(random() % 3));
    default: {
      const double odd[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            5.0,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
      return odd[random() % 10];
    }
  }
}

template <typename T>
T apply(int operation, const T& a, const T& b) {
  switch (operation) {
    case 0:
      return a + b;
    case 1:
      return a - b;
    case 2:
      return a * b;
    default:
      return a / b;
  }
}

class SoftExtendedArithmetic : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kX87) GTEST_SKIP() << "this processor's long double is not the x87's";
  }
};

TEST_F(SoftExtendedArithmetic, DoublesWidenExactly) {
  std::mt19937_64 random(1);
  for (int i = 0; i < 100000; ++i) {
    const double d = some_double(random);
    ASSERT_TRUE(same_value(SoftExtended(d), static_cast<long double>(d))) << std::hexfloat << d;
  }
}

// One operation on doubles, then a second on its full 64-bit result and a third double, so
// that every rounding path is taken with wide operands too.
TEST_F(SoftExtendedArithmetic, EveryOperationRoundsAsTheFpu) {
  const char* const names = "+-*/";
  std::mt19937_64 random(2);
  int different = 0;
  for (int i = 0; i < 2000000 && different < 5; ++i) {
    const double a = some_double(random), b = some_double(random), c = some_double(random);
    const int first = static_cast<int>(random() % 4), second = static_cast<int>(random() % 4);
    const SoftExtended soft = apply(first, SoftExtended(a), SoftExtended(b));
    const long double hard = apply(first, static_cast<long double>(a), static_cast<long double>(b));
    const SoftExtended soft2 = apply(second, soft, SoftExtended(c));
    const long double hard2 = apply(second, hard, static_cast<long double>(c));
    const auto one = same_value(soft, hard), two = same_value(soft2, hard2);
    if (!one || !two) {
      ++different;
      ADD_FAILURE() << std::hexfloat << "(" << a << " " << names[first] << " " << b << ") "
                    << names[second] << " " << c << ": " << (one ? two.message() : one.message());
    }
    if ((soft < soft2) != (hard < hard2) || (soft2 < soft) != (hard2 < hard) ||
        (soft == soft2) != (hard == hard2)) {
      ++different;
      ADD_FAILURE() << std::hexfloat << "comparing " << a << " and " << b << " with " << c;
    }
  }
  EXPECT_EQ(different, 0);
}

// A sum that lands halfway between doubles once rounded to 64 bits, where storing it gives
// another double than rounding once would.
TEST_F(SoftExtendedArithmetic, DoubleRoundingAsTheFpuDoesIt) {
  // 1 + 2^-53 + 2^-65 keeps 1 + 2^-53 in 64 bits, which lies halfway and stores as 1.
  const SoftExtended sum = (SoftExtended(1.0) + SoftExtended(0x1p-53)) + SoftExtended(0x1p-65);
  const long double hard = (1.0L + 0x1p-53L) + 0x1p-65L;
  EXPECT_TRUE(same_value(sum, hard));
  EXPECT_EQ(sum.to_double(), 1.0) << "rounded once, 1 + 2^-53 + 2^-65 would be 1 + 2^-52";
}

TEST(SoftExtended, StoresBeyondTheDoubleRangeAsInfinityAndTinyValuesAsSubnormals) {
  const SoftExtended huge = SoftExtended(0x1p1023) * SoftExtended(2.0);
  EXPECT_EQ(huge.kind(), Kind::finite) << "the extended range holds it";
  EXPECT_EQ(huge.to_double(), std::numeric_limits<double>::infinity());
  EXPECT_EQ((-huge).to_double(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ((SoftExtended(0x1p-1022) / SoftExtended(4.0)).to_double(), 0x1p-1024);
  EXPECT_EQ((SoftExtended(0x1p-1074) / SoftExtended(2.0)).to_double(), 0.0) << "a tie to even";
  EXPECT_EQ((SoftExtended(0x1p-1074) * SoftExtended(0.75)).to_double(), 0x1p-1074);
  EXPECT_EQ((SoftExtended(5.0) / SoftExtended(0.0)).to_double(),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan((SoftExtended(0.0) / SoftExtended(0.0)).to_double()));
  EXPECT_TRUE(std::signbit((SoftExtended(-0.0) + SoftExtended(-0.0)).to_double()));
  EXPECT_FALSE(std::signbit((SoftExtended(3.0) - SoftExtended(3.0)).to_double()));
}

}  // namespace
