/*
 * Works out extended arithmetic in integers alone. A finite value is its significand times
 * 2^(exponent - 63), with the significand's bit 63 set even below the normal range. The arithmetic
 * operators settle NaNs, infinities and zeros first, then form the magnitude in 128 bits, exactly
 * or with a sticky low bit for what was cut off. They hand it to rounded, which normalises it,
 * rounds it to 64 bits and turns overflow into infinity. Comparisons rely on the same normal form,
 * as exponents can be compared before significands.
 */
#include "pc/fpu/soft_extended.h"

#include <cstring>
#include <tuple>

namespace pc {

namespace {

using Wide = unsigned __int128;

// The position of the highest set bit of a non-zero value.
int top_bit(Wide v) {
  // __builtin_clzll is undefined for zero, so the low word is counted only when the high one is
  // empty. 2^64 has a high word of 1 and gives 127 - 63 = 64.
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(static_cast<std::uint64_t>(v));
}

// v / 2^shift rounded to nearest, ties to even; any shift from 0 up.
Wide shift_rounded(Wide v, std::int64_t shift) {
  if (shift == 0) return v;
  if (shift > 128) return 0;  // below a quarter
  // Shifting a 128-bit value by 128 is undefined, so this case is settled by hand: only more than
  // half rounds up to 1, and a tie goes to the even 0.
  if (shift == 128) return v > (Wide{1} << 127);
  const Wide kept = v >> shift;
  const Wide rest = v & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  // With a shift of 1, 5 is a tie above the even 2 and stays 2, while 7 is a tie above the odd 3
  // and becomes 4. The increment may carry into a new top bit, which callers have to handle.
  return kept + (rest > half || (rest == half && (kept & 1)));
}

// The FPU's exponent range: the largest finite exponent, the least normal one, and the
// weight of the last bit of its denormals.
constexpr std::int32_t kMaxExponent = 16383;
constexpr std::int32_t kMinNormalExponent = -16382;
constexpr std::int32_t kDenormalUnitExponent = kMinNormalExponent - 63;

}  // namespace

// The NaN that an operation with a NaN operand gives: the first such operand's sign.
SoftExtended SoftExtended::nan_of(const SoftExtended& a, const SoftExtended& b) {
  return special(Kind::nan, a.kind_ == Kind::nan ? a.negative_ : b.negative_);
}

// Only the kind and sign are set; the code here tests the kind before it uses an exponent or
// significand.
SoftExtended SoftExtended::special(Kind kind, bool negative) {
  SoftExtended s;
  s.kind_ = kind;
  s.negative_ = negative;
  return s;
}

// Takes the parts as they are, without normalising or range checks, so the caller must supply a
// significand with bit 63 set.
SoftExtended SoftExtended::from_parts(bool negative, std::int32_t exponent,
                                      std::uint64_t significand) {
  SoftExtended s;
  s.kind_ = Kind::finite;
  s.negative_ = negative;
  s.exponent_ = exponent;
  s.significand_ = significand;
  return s;
}

// The value is value × 2^scale, and value must be non-zero for top_bit. For 3 with scale 0, top is
// 1, the significand becomes 3 × 2^62 and the exponent 1.
SoftExtended SoftExtended::rounded(bool negative, std::int32_t scale, Wide value) {
  int top = top_bit(value);
  if (scale + top < kMinNormalExponent) {
    // Below the normal range the last bit kept weighs 2^-16445 whatever the exponent.
    value = shift_rounded(value, static_cast<std::int64_t>(kDenormalUnitExponent) - scale);
    // Half of the last denormal bit or less rounds to nothing, but the sign survives on the zero.
    if (value == 0) return special(Kind::zero, negative);
    scale = kDenormalUnitExponent;
    top = top_bit(value);
  }
  SoftExtended s;
  s.kind_ = Kind::finite;
  s.negative_ = negative;
  if (top > 63) {
    value = shift_rounded(value, top - 63);
    scale += top - 63;
    // Only 2^64 itself can arise here, so halving it loses no bit.
    if (value >> 64) {  // rounded up to the next power of two
      value >>= 1;
      ++scale;
    }
  } else {
    value <<= 63 - top;
    scale -= 63 - top;
  }
  // Tested after rounding, since the carry above can lift a value just below 2^16384 out of range.
  if (scale + 63 > kMaxExponent) return special(Kind::infinity, negative);
  s.significand_ = static_cast<std::uint64_t>(value);
  s.exponent_ = scale + 63;
  return s;
}

// Exact: 53 bits fit in 64, and even 2^-1074 is a normal value in this range. 1.0 has field 1023,
// so it enters rounded as 2^52 with scale -52 and gets exponent 0.
SoftExtended::SoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  negative_ = bits >> 63;
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    kind_ = fraction ? Kind::nan : Kind::infinity;
  } else if (field == 0 && fraction == 0) {
    kind_ = Kind::zero;
  } else if (field == 0) {  // subnormal: fraction × 2^-1074
    *this = rounded(negative_, -1074, fraction);
  } else {
    *this = rounded(negative_, field - 1075, fraction | std::uint64_t{1} << 52);
  }
}

double SoftExtended::to_double() const {
  std::uint64_t bits = static_cast<std::uint64_t>(negative_) << 63;
  if (kind_ == Kind::nan) {
    bits |= 0x7FF8000000000000;
  } else if (kind_ == Kind::infinity) {
    bits |= 0x7FF0000000000000;
  } else if (kind_ == Kind::finite) {
    if (exponent_ >= -1022) {
      // 53 of the 64 bits; a carry into bit 53 moves to the next exponent.
      Wide m = shift_rounded(significand_, 11);
      std::int32_t e = exponent_;
      // m is then exactly 2^53, so halving it is exact. The overflow test must follow, because
      // this step can raise 1023 to 1024.
      if (m >> 53) {
        m >>= 1;
        ++e;
      }
      if (e > 1023) {
        bits |= 0x7FF0000000000000;
      } else {
        bits |= static_cast<std::uint64_t>(e + 1023) << 52 |
                (static_cast<std::uint64_t>(m) & ((std::uint64_t{1} << 52) - 1));
      }
    } else {
      // Subnormal: the significand in units of 2^-1074; a carry makes the least normal.
      const std::int64_t shift = 11 + (-1022 - static_cast<std::int64_t>(exponent_));
      // Exponent -1074 gives a shift of 63, and 2^63 becomes 1 unit. At -1075 the shift is 64:
      // 2^63 is a tie and goes to zero, anything larger rounds to 1. Beyond that the value is
      // under half a unit, leaving a signed zero.
      if (shift <= 64) bits |= static_cast<std::uint64_t>(shift_rounded(significand_, shift));
    }
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

SoftExtended SoftExtended::operator-() const {
  SoftExtended s = *this;
  s.negative_ = !s.negative_;
  return s;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
  using Kind = SoftExtended::Kind;
  if (a.kind_ == Kind::nan || b.kind_ == Kind::nan) return SoftExtended::nan_of(a, b);
  if (a.kind_ == Kind::infinity || b.kind_ == Kind::infinity) {
    // Equal kinds here mean two infinities; with opposite signs their sum is invalid and gives the
    // FPU's default NaN, which is negative.
    if (a.kind_ == b.kind_ && a.negative_ != b.negative_)
      return SoftExtended::special(Kind::nan, true);
    return a.kind_ == Kind::infinity ? a : b;
  }
  if (b.kind_ == Kind::zero) {
    // A sum of zeros is negative only when both are.
    if (a.kind_ == Kind::zero) return SoftExtended::special(Kind::zero, a.negative_ && b.negative_);
    return a;
  }
  if (a.kind_ == Kind::zero) return b;
  // The larger exponent first; both significands with 62 bits below them, where the smaller
  // one's lost bits leave a sticky 1 that rounds as they would.
  const bool a_first = a.exponent_ >= b.exponent_;
  const SoftExtended& big = a_first ? a : b;
  const SoftExtended& small = a_first ? b : a;
  const Wide big_bits = static_cast<Wide>(big.significand_) << 62;
  Wide small_bits = static_cast<Wide>(small.significand_) << 62;
  const std::int64_t apart = static_cast<std::int64_t>(big.exponent_) - small.exponent_;
  // The smaller operand lies wholly below bit 0 here. It is non-zero, so it must still leave its
  // sticky bit, and wider shifts would pass the type's 128 bits.
  if (apart > 126) {
    small_bits = 1;
  } else if (apart > 0) {
    const bool lost = (small_bits & ((Wide{1} << apart) - 1)) != 0;
    small_bits = small_bits >> apart | static_cast<Wide>(lost);
  }
  // A significand's last bit weighs 2^(exponent - 63), and the 62 added places lower that further.
  const std::int32_t scale = big.exponent_ - 63 - 62;
  if (big.negative_ == small.negative_)
    return SoftExtended::rounded(big.negative_, scale, big_bits + small_bits);
  // Exact cancellation gives +0 whichever operand was negative, and rounded could not take the
  // zero.
  if (big_bits == small_bits) return SoftExtended::special(Kind::zero, false);
  return big_bits > small_bits
             ? SoftExtended::rounded(big.negative_, scale, big_bits - small_bits)
             : SoftExtended::rounded(small.negative_, scale, small_bits - big_bits);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
  return a + -b;
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
  using Kind = SoftExtended::Kind;
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::nan || b.kind_ == Kind::nan) return SoftExtended::nan_of(a, b);
  if (a.kind_ == Kind::infinity || b.kind_ == Kind::infinity) {
    if (a.kind_ == Kind::zero || b.kind_ == Kind::zero)
      return SoftExtended::special(Kind::nan, true);
    return SoftExtended::special(Kind::infinity, negative);
  }
  if (a.kind_ == Kind::zero || b.kind_ == Kind::zero)
    return SoftExtended::special(Kind::zero, negative);
  // Two 64-bit significands have a product of at most 128 bits, so it is exact. For 1 × 1 it is
  // 2^126 with scale -126.
  return SoftExtended::rounded(negative, a.exponent_ - 63 + b.exponent_ - 63,
                               static_cast<Wide>(a.significand_) * b.significand_);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
  using Kind = SoftExtended::Kind;
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::nan || b.kind_ == Kind::nan) return SoftExtended::nan_of(a, b);
  if (a.kind_ == Kind::infinity) {
    if (b.kind_ == Kind::infinity) return SoftExtended::special(Kind::nan, true);
    return SoftExtended::special(Kind::infinity, negative);
  }
  if (b.kind_ == Kind::infinity) return SoftExtended::special(Kind::zero, negative);
  if (b.kind_ == Kind::zero) {
    if (a.kind_ == Kind::zero) return SoftExtended::special(Kind::nan, true);
    return SoftExtended::special(Kind::infinity, negative);
  }
  if (a.kind_ == Kind::zero) return SoftExtended::special(Kind::zero, negative);
  // 66 bits of the quotient of the significands, and a sticky bit for the remainder.
  const Wide numerator = static_cast<Wide>(a.significand_) << 64;
  // Both significands have bit 63 set, so head is at least 2^63. With two tail bits and the sticky
  // bit the quotient has at least 67 bits, which keeps the sticky bit below the rounding point.
  const Wide head = numerator / b.significand_;
  const Wide rest = numerator % b.significand_;
  const Wide tail = (rest << 2) / b.significand_;
  const bool inexact = (rest << 2) % b.significand_ != 0;
  const Wide quotient = ((head << 2 | tail) << 1) | static_cast<Wide>(inexact);
  // The numerator's 64 places and the 3 appended bits make up the 67: 1 / 1 is 2^67 with scale
  // -67.
  return SoftExtended::rounded(negative, a.exponent_ - b.exponent_ - 67, quotient);
}

bool operator<(const SoftExtended& a, const SoftExtended& b) {
  using Kind = SoftExtended::Kind;
  if (a.kind_ == Kind::nan || b.kind_ == Kind::nan) return false;
  if (a.kind_ == Kind::zero && b.kind_ == Kind::zero) return false;
  // Ordered as sign, then kind, exponent and significand of the magnitude.
  const auto key = [](const SoftExtended& v) {
    const int rank = v.kind_ == Kind::zero ? 0 : v.kind_ == Kind::finite ? 1 : 2;
    return std::make_tuple(rank, v.kind_ == Kind::finite ? v.exponent_ : 0,
                           v.kind_ == Kind::finite ? v.significand_ : 0);
  };
  // A negative zero counts as non-negative, so it is not less than +0 yet still above every
  // negative value.
  const bool a_negative = a.negative_ && a.kind_ != Kind::zero;
  const bool b_negative = b.negative_ && b.kind_ != Kind::zero;
  if (a_negative != b_negative) return a_negative;
  // Between negatives the larger magnitude is the lesser: -3 < -2 because key(-2) < key(-3).
  return a_negative ? key(b) < key(a) : key(a) < key(b);
}

// A NaN makes both orderings false, just as equality does, so it has to be excluded by kind. Zeros
// of either sign are equal.
bool operator==(const SoftExtended& a, const SoftExtended& b) {
  return !(a < b) && !(b < a) && a.kind_ != SoftExtended::Kind::nan &&
         b.kind_ != SoftExtended::Kind::nan;
}

}  // namespace pc
