// FastExtended, the type the programs' extended arithmetic runs in, against this
// processor's x87 long double: every operation the toolkit uses, with extended, double,
// float and int operands, result for result.
#include "pc/fpu/fast_extended.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "pc/fpu/extended_inputs.h"
#include "pc/fpu/extended_reference.h"

namespace {

using mode13_test::Both;
using mode13_test::describe;
using mode13_test::ExtendedInputs;
using mode13_test::kForms;
using mode13_test::kOpNames;
using mode13_test::Op;
using mode13_test::operate;
using mode13_test::same_order;
using mode13_test::same_value;
using pc::FastExtended;

constexpr double kInf = std::numeric_limits<double>::infinity();

using FastExtendedAgainstX87 = mode13_test::AgainstTheX87;

TEST_F(FastExtendedAgainstX87, DoublesFloatsAndIntsWidenExactly) {
  ExtendedInputs inputs(1);
  for (int i = 0; i < 100000; ++i) {
    const double d = inputs.any();
    ASSERT_TRUE(same_value(FastExtended(d), static_cast<long double>(d))) << std::hexfloat << d;
    const auto f = static_cast<float>(d);
    ASSERT_TRUE(same_value(FastExtended(f), static_cast<long double>(f))) << std::hexfloat << f;
    const auto n = static_cast<int>(inputs.next());
    ASSERT_TRUE(same_value(FastExtended(n), static_cast<long double>(n))) << n;
  }
  for (const int n : {INT_MIN, INT_MAX, 0, -1})
    EXPECT_TRUE(same_value(FastExtended(n), static_cast<long double>(n))) << n;
}

// Chains of operations, each result the next left operand, so that operands range over
// pairs with rests, boxes, the FPU's overflow and denormals, as well as plain doubles; every
// result compared in value, stored double and order with the x87's.
TEST_F(FastExtendedAgainstX87, EveryOperationAndComparisonAsTheFpu) {
  ExtendedInputs inputs(2);
  int different = 0;
  Both value{0.0, 0.0L};
  for (int i = 0; i < 3000000 && different < 5; ++i) {
    if (i % 6 == 0 || std::isnan(value.hard)) {
      const double start = inputs.any();
      value = {start, start};
    }
    const auto op = static_cast<Op>(inputs.below(4));
    const double right = inputs.below(2) ? inputs.partner(value.fast.to_double()) : inputs.any();
    const int form = inputs.below(kForms);
    const Both result = operate(op, value, right, form);
    auto same = same_value(result.fast, result.hard);
    if (same) same = same_order(value, result);
    if (!same) {
      ++different;
      ADD_FAILURE() << describe(value) << " " << kOpNames[static_cast<int>(op)] << " "
                    << std::hexfloat << right << " in form " << form << ": " << same.message();
    }
    const Both negated{-result.fast, -result.hard};
    if (!same_value(negated.fast, negated.hard)) {
      ++different;
      ADD_FAILURE() << "negating " << describe(result);
    }
    value = result;
  }
  EXPECT_EQ(different, 0);
}

struct Case {
  double a;
  Op op;
  double b;
  const char* why;
};

// Operations at the edges the fast paths decide on, each against the x87.
TEST_F(FastExtendedAgainstX87, HalfwayCasesAndEdgesAsTheFpu) {
  const Case cases[] = {
      {1.0, Op::add, 0x1p-64, "halfway on the 64-bit grid, to even: 1"},
      {1.0, Op::add, 0x3p-64, "halfway on the 64-bit grid, to even: up"},
      {1.0, Op::subtract, 0x1p-65, "halfway below a power of two, where the grid is finer"},
      {1.0, Op::subtract, 0x3p-66, "below a power of two, off the coarser grid"},
      {0x1.0000000000001p0, Op::add, 0x1p-53, "rounds to a double's halfway point, then up"},
      {1.0, Op::add, 0x1.000000000001p-53, "just above a double's halfway point"},
      {1.0, Op::add, 0x1.ffcp-54, "(2^10 - 1/2) steps: the fast path's limit"},
      {1.0, Op::add, 0x1.ff8p-54, "2^10 - 1 steps, within the limit"},
      {1 + 0x1p-32, Op::multiply, 1 + 0x1p-32, "a square halfway on the 64-bit grid"},
      {1 + 0x1p-26, Op::multiply, 1 + 0x1p-27, "a product on a double's halfway point"},
      {0x1.fffffffp0, Op::multiply, 0x1.0000001p0, "27-bit factors: the split product"},
      {5.0, Op::divide, 0x1.2a3p4, "a quotient"},
      {6.0, Op::divide, 3.0, "a quotient that is a power of two"},
      {1.0, Op::divide, 3.0, "a quotient in the binade below"},
      {0x1p1023, Op::add, 0x1p1023, "beyond the double range: a box"},
      {0x1p-1074, Op::multiply, 0x1p-20, "below the least double: a box"},
      {0x1p-1022, Op::multiply, 0x1.8p-1, "a subnormal product"},
      {0x1p960, Op::multiply, 0x1.1p0, "at the band's top"},
      {0x1p-960, Op::multiply, 0x1.1p-1, "just below the band"},
      {0x1.8p996, Op::multiply, 0x1.0000001p-100, "a factor the split would overflow"},
      {-0.0, Op::add, -0.0, "-0"},
      {0.0, Op::subtract, 0.0, "+0"},
      {-0.0, Op::subtract, 0.0, "-0"},
      {3.5, Op::subtract, 3.5, "an exact cancellation: +0"},
      {-0.0, Op::multiply, 5.0, "-0"},
      {0.0, Op::multiply, -0x1.fffffffffffffp0, "a zero factor beside a wide one: -0"},
      {-0.0, Op::multiply, -0x1p-1074, "a zero factor beside the least double: +0"},
      {0x1p-1074, Op::multiply, 0x1p-1074, "a zero double product of no zero factor: a box"},
      {0.0, Op::multiply, std::numeric_limits<double>::quiet_NaN(), "a NaN"},
      {0.0, Op::divide, -5.0, "-0"},
      {kInf, Op::subtract, kInf, "a NaN"},
      {kInf, Op::multiply, 0.0, "a NaN"},
      {5.0, Op::divide, 0.0, "an infinity"},
      {0.0, Op::divide, 0.0, "a NaN"},
      {std::numeric_limits<double>::max(), Op::multiply, 4.0, "the FPU's range"},
  };
  for (const Case& c : cases) {
    const Both a{c.a, c.a};
    const Both result = operate(c.op, a, c.b, 0);
    EXPECT_TRUE(same_value(result.fast, result.hard))
        << std::hexfloat << c.a << " " << kOpNames[static_cast<int>(c.op)] << " " << c.b << ": "
        << c.why;
  }
}

// Quotients the random operands almost never give: those rounded up into the binade above,
// and those a hair from a point halfway between two values of the 64-bit grid. For the
// latter, odd B and A = c / 2^65 modulo B make A 2^65 / B an integer plus c / B: with that
// integer odd, A / B lies c / B half-steps of the grid above a halfway point.
TEST_F(FastExtendedAgainstX87, QuotientsAtBinadeEdgesAndBesideHalfwayPoints) {
  ExtendedInputs inputs(3);
  for (int i = 0; i < 2000; ++i) {
    const double b = 1 + static_cast<double>(inputs.next() >> 12) * 0x1p-52;
    const double a = b * (2 - 0x1p-53);  // a / b a hair below 2, often rounded up to it
    const Both quotient = operate(Op::divide, Both{a, a}, b, 0);
    ASSERT_TRUE(same_value(quotient.fast, quotient.hard)) << std::hexfloat << a << " / " << b;
  }
  using Wide = unsigned __int128;
  int found = 0;
  while (found < 200) {
    const Wide big_b = (inputs.next() >> 11) | (std::uint64_t{1} << 52) | 1;
    // 2^65 modulo B, inverted by Euclid's algorithm.
    const auto modulus = static_cast<std::int64_t>(big_b);
    std::int64_t r0 = modulus, r1 = static_cast<std::int64_t>((Wide{1} << 65) % big_b);
    std::int64_t t0 = 0, t1 = 1;
    while (r1 != 0) {
      const std::int64_t q = r0 / r1;
      std::tie(r0, r1) = std::make_pair(r1, r0 - q * r1);
      std::tie(t0, t1) = std::make_pair(t1, t0 - q * t1);
    }
    const auto inverse = static_cast<Wide>((t0 % modulus + modulus) % modulus);
    const std::uint64_t c = 1 + inputs.below(3);
    const auto big_a = static_cast<std::uint64_t>(c * inverse % big_b);
    const auto integer = static_cast<std::uint64_t>((Wide{big_a} << 65) / big_b);
    if (big_a < (std::uint64_t{1} << 52) || integer % 2 == 0) continue;
    ++found;
    const double a = static_cast<double>(big_a), b = static_cast<double>(big_b);
    const double sign = inputs.below(2) ? 1 : -1;
    const Both quotient = operate(Op::divide, Both{sign * a, sign * a}, b, 0);
    ASSERT_TRUE(same_value(quotient.fast, quotient.hard)) << std::hexfloat << a << " / " << b;
  }
}

// Beyond the double range and below the least double, values keep their 64 bits through
// further arithmetic, up to the FPU's own overflow and denormals.
TEST_F(FastExtendedAgainstX87, ValuesOutsideTheDoublesKeepEveryBit) {
  Both value{0x1.123456789abcdp1000, 0x1.123456789abcdp1000L};
  const double steps[] = {0x1p1000,  0x1.fp1023, 3.0,       0x1p-1000, 0x1p-1000, 0x1p-1000,
                          0x1p-1000, 0x1p-1074,  0x1p-1074, 0x1p-1074, 0x1p1023,  7.0};
  for (const double step : steps) {
    value = {value.fast * step, value.hard * step};
    ASSERT_TRUE(same_value(value.fast, value.hard)) << std::hexfloat << "times " << step;
    const Both sum{value.fast + 1.0, value.hard + 1.0L};
    ASSERT_TRUE(same_value(sum.fast, sum.hard)) << describe(value) << " + 1";
  }
  Both huge{0x1p1023, 0x1p1023L};
  for (int i = 0; i < 5; ++i) huge = {huge.fast * huge.fast, huge.hard * huge.hard};
  EXPECT_TRUE(same_value(huge.fast, huge.hard)) << "past the FPU's range: an infinity";
  EXPECT_EQ(huge.fast.to_double(), kInf);
}

TEST_F(FastExtendedAgainstX87, ComparisonsOrderBoxesNansAndRests) {
  const Both huge{FastExtended(0x1p1023) * 4, 0x1p1025L};
  const Both inf{kInf, static_cast<long double>(kInf)};
  const Both rest{FastExtended(1.0) + 0x1p-60, 1.0L + 0x1p-60L};
  const Both one{1.0, 1.0L};
  const Both nan{std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<long double>::quiet_NaN()};
  const Both tiny{FastExtended(0x1p-1074) / 8, 0x1p-1077L};
  const Both zero{0.0, 0.0L}, minus_zero{-0.0, -0.0L};
  const Both values[] = {huge, inf, rest, one, nan, tiny, zero, minus_zero};
  for (const Both& a : values)
    for (const Both& b : values)
      EXPECT_TRUE(same_order(a, b)) << describe(a) << " vs " << describe(b);
}

}  // namespace
