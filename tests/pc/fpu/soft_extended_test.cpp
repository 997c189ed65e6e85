// The software extended precision against this processor's x87 long double, result for
// result: the same sign, exponent and 64-bit significand, and the same double when stored.
#include "pc/fpu/soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pc/fpu/extended_inputs.h"
#include "pc/fpu/extended_reference.h"
#include "support/arithmetic_operation.h"

namespace {

using pc::SoftExtended;
using Kind = SoftExtended::Kind;

using mode13_test::apply;
using mode13_test::ExtendedInputs;
using mode13_test::same_value;

using SoftExtendedArithmetic = mode13_test::AgainstTheX87;

TEST_F(SoftExtendedArithmetic, DoublesWidenExactly) {
  ExtendedInputs inputs(1);
  for (int i = 0; i < 100000; ++i) {
    const double d = inputs.any();
    ASSERT_TRUE(same_value(SoftExtended(d), static_cast<long double>(d))) << std::hexfloat << d;
  }
}

// One operation on doubles, then a second on its full 64-bit result and a third double, so
// that every rounding path is taken with wide operands too.
TEST_F(SoftExtendedArithmetic, EveryOperationRoundsAsTheFpu) {
  const char* const names = "+-*/";
  ExtendedInputs inputs(2);
  int different = 0;
  for (int i = 0; i < 2000000 && different < 5; ++i) {
    const double a = inputs.any(), b = inputs.partner(a), c = inputs.any();
    const int first = inputs.below(4), second = inputs.below(4);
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

// Repeated squares and quotients reach the FPU's own limits: infinity past (2 - 2^-63)
// 2^16383, denormals below 2^-16382 with their last bit at 2^-16445, then zero.
TEST_F(SoftExtendedArithmetic, TheFpusOverflowAndDenormalsAsTheFpu) {
  for (const double start : {0x1.8p1000, 0x1.fffffffffffffp1023, 0x1p-1074, 0x1.3p-1000}) {
    SoftExtended soft(start);
    long double hard = start;
    for (int i = 0; i < 6; ++i) {
      soft = soft * soft;
      hard = hard * hard;
      ASSERT_TRUE(same_value(soft, hard)) << std::hexfloat << start << " squared " << i + 1;
    }
  }
  SoftExtended soft(0x1.23456789abcdfp-1000);
  long double hard = 0x1.23456789abcdfp-1000L;
  for (int i = 0; i < 20; ++i) {
    soft = soft / SoftExtended(0x1.9p900);
    hard = hard / 0x1.9p900L;
    ASSERT_TRUE(same_value(soft, hard)) << "divided " << i + 1 << " times";
  }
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
