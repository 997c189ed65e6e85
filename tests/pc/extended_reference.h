// The x87's long double as the reference of the extended types: the same value (sign,
// exponent and 64-bit significand, NaNs only needing to be NaNs) and the same double when
// stored.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "pc/fpu/fast_extended.h"
#include "pc/fpu/soft_extended.h"

namespace mode13_test {

constexpr bool kX87 = LDBL_MANT_DIG == 64;

// The FPU's store to double: rounded to nearest, an infinity beyond the double range (a
// conversion the language leaves undefined there).
inline double x87_store(long double value) {
  constexpr long double kOverflow = 0x1p1024L - 0x1p970L;  // halfway to 2^1024: a tie to inf
  if (value >= kOverflow) return std::numeric_limits<double>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(value);
}

inline bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Whether `soft` holds exactly the x87 value `hard`.
inline ::testing::AssertionResult same_value(const pc::SoftExtended& soft, long double hard) {
  using Kind = pc::SoftExtended::Kind;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &hard, 10);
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
  if (kind == Kind::finite) {
    // A denormal's significand shifted up to its top bit, as SoftExtended keeps it.
    int exponent = field == 0 ? -16382 : field - 16383;
    while (!(significand >> 63)) {
      significand <<= 1;
      --exponent;
    }
    if (soft.significand() != significand || soft.exponent() != exponent)
      return ::testing::AssertionFailure()
             << std::hex << "significand " << soft.significand() << " instead of " << significand
             << std::dec << ", exponent " << soft.exponent() << " instead of " << exponent;
  }
  const double stored = soft.to_double(), expected = x87_store(hard);
  if (!same_bits(stored, expected))
    return ::testing::AssertionFailure() << "stored as " << stored << " instead of " << expected;
  return ::testing::AssertionSuccess();
}

// Whether `fast` holds exactly the x87 value `hard`, its hi is that value stored, and a
// pair's halves add up to it.
inline ::testing::AssertionResult same_value(const pc::FastExtended& fast, long double hard) {
  if (auto same = same_value(fast.to_soft(), hard); !same) return same;
  if (!same_bits(fast.to_double(), x87_store(hard)))
    return ::testing::AssertionFailure()
           << std::hexfloat << "hi " << fast.hi() << " is not " << x87_store(hard);
  if (std::isfinite(fast.lo()) && std::isfinite(hard) &&
      static_cast<long double>(fast.hi()) + fast.lo() != hard)
    return ::testing::AssertionFailure() << std::hexfloat << "the halves " << fast.hi() << " and "
                                         << fast.lo() << " do not add up";
  return ::testing::AssertionSuccess();
}

}  // namespace mode13_test
