// Exact arithmetic on doubles for FastExtended: error-free transformations, the rounding of
// an exact sum s + e to the FPU's 64-bit grid, and the test of when that rounding and the
// double rounding of storing it are settled by double arithmetic alone.
//
// Tests are written on the doubles' bits as integers where that saves floating-point
// operations, and combined without branches: the fast paths then take one branch each.
#pragma once

#include <cmath>
#include <cstdint>

namespace pc::exact_doubles {

// The compilers' own bit cast: the web build's C++ library has no std::bit_cast.
inline std::uint64_t bits(double value) {
  return __builtin_bit_cast(std::uint64_t, value);
}
inline double from_bits(std::uint64_t value) {
  return __builtin_bit_cast(double, value);
}

constexpr std::uint64_t kMagnitude = 0x7FFF'FFFF'FFFF'FFFF;
constexpr std::uint64_t kExponentField = 0x7FF0'0000'0000'0000;
constexpr std::uint64_t kFraction = 0x000F'FFFF'FFFF'FFFF;
constexpr std::uint64_t kHiddenBit = 0x0010'0000'0000'0000;
constexpr std::uint64_t kLow27Bits = 0x7FF'FFFF;  // zero: at most 26 significant bits
constexpr int kFieldShift = 52;

// The exponent fields, biased by 1023, of the doubles whose arithmetic the fast paths take:
// from 2^-960 up to 2^960. Below, the grid's steps, the rests and the split factors'
// partial products could fall under the least double; above, splitting could overflow.
constexpr std::uint64_t kBandLow = 1023 - 960;
constexpr std::uint64_t kBandWidth = 2 * 960;

// The error of s = RN(a + b): a + b = s + e exactly (Knuth's two-sum, six operations, any
// order of magnitudes; not for an overflowing s, where e is a NaN).
inline double two_sum_error(double a, double b, double s) {
  const double b_part = s - a;
  const double a_part = s - b_part;
  return (a - a_part) + (b - b_part);
}

// The error of s = RN(a - b): a - b = s + e exactly (two-sum of a and -b, its terms
// rearranged so that -b is never formed).
inline double two_difference_error(double a, double b, double s) {
  const double b_part = a - s;
  const double a_part = s + b_part;
  return (a - a_part) + (b_part - b);
}

// a = high + low, each half with at most 26 significant bits (Veltkamp's split by 2^27 + 1;
// exact for |a| below 2^996, beyond which the halves are NaNs).
inline void split(double a, double& high, double& low) {
  const double scaled = 134217729.0 * a;
  high = scaled - (scaled - a);
  low = a - high;
}

// The error of p = RN(a b): a b = p + e exactly, when p lies in the band. With a fused
// multiply-add in the instruction set that is one instruction; otherwise Dekker's product
// of the split factors, whose partial products of 26-bit halves are all exact. Both give
// the same e.
inline double two_product_error(double a, double b, double p) {
#if defined(__FMA__)
  return std::fma(a, b, -p);
#else
  double a_high, a_low, b_high, b_low;
  split(a, a_high, a_low);
  split(b, b_high, b_low);
  return ((a_high * b_high - p) + a_high * b_low + a_low * b_high) + a_low * b_low;
#endif
}

// Whether p is a normal double: neither zero nor subnormal, infinite or NaN.
inline bool is_normal(double p) {
  return (bits(p) >> kFieldShift & 0x7FF) - 1 < 0x7FE;
}

// For an exact sum s + e with s = RN(s + e): whether the FPU's value RN64(s + e) and its
// stored double are (s, to_grid(s, e)). That holds when s lies in the band and is no power
// of two (the grid below a power of two is twice as fine), and |e| < (2^10 - 1/2) g: e then
// rounds to at most 2^10 - 1 steps, short of the halfway points s ± 2^10 g.
inline bool settles_exact(double s, double e) {
  const std::uint64_t s_bits = bits(s);
  const std::uint64_t field = s_bits & kExponentField;
  // (2^10 - 1/2) g = 2^(E-54) (2 - 2^-10): its exponent field and its fraction's ten ones.
  const std::uint64_t limit = field - (std::uint64_t{54} << kFieldShift) + 0xF'FC00'0000'0000;
  const bool in_band = (field >> kFieldShift) - kBandLow < kBandWidth;
  const bool power_of_two = (s_bits << 12) == 0;
  return in_band & !power_of_two & ((bits(e) & kMagnitude) < limit);
}

// e rounded to the 64-bit grid of s's binade, ties to even: adding C = 1.5 2^(E-11), whose
// last bit weighs g and whose significand is even, rounds e to a multiple of g as the FPU
// does, and subtracting C again is exact. s must be normal, |e| below 2^(E-12).
inline double to_grid(double s, double e) {
  const double c = from_bits(bits(s) & kExponentField) * 0x1.8p-11;
  return (c + e) - c;
}

// The quotient q = RN(a / b) of two normal doubles against the FPU's: the remainder
// R = a - q b in units of 2^(Eq+Eb-104), where the significands' product Mq Mb lies.
// Dividing significands Ma / Mb puts q in the binade of 2^(Ea-Eb) when Ma >= Mb, else one
// lower, so Ma 2^k with k = 52 or 53 stands for a in those units; |R| <= Mb / 2 < 2^52
// because q is rounded to nearest, and the 64-bit integers give R exactly modulo 2^64.
// (A q rounded up into the binade above is not in those units: its R then comes out near
// Mb 2^52, far beyond the limit below, which turns it away.) In units of the 64-bit grid the
// quotient is q + w with w = 2^11 R / Mb.
class Quotient {
 public:
  Quotient(double a, double b, double q) : q_bits_(bits(q)) {
    const std::uint64_t a_bits = bits(a), b_bits = bits(b);
    const std::uint64_t a_field = a_bits >> kFieldShift & 0x7FF;
    const std::uint64_t b_field = b_bits >> kFieldShift & 0x7FF;
    const std::uint64_t a_significand = (a_bits & kFraction) | kHiddenBit;
    b_significand_ = (b_bits & kFraction) | kHiddenBit;
    const std::uint64_t k = 52 + (a_significand < b_significand_);
    const std::uint64_t q_fraction = q_bits_ & kFraction;
    remainder_ = static_cast<std::int64_t>((a_significand << k) - (b_significand_ << 52) -
                                           q_fraction * b_significand_);
    // |w| < 2^10 - 1/2, that is |R| 2^12 < Mb (2^11 - 1): the limit rounded down.
    const std::uint64_t limit = ((b_significand_ << 11) - b_significand_) >> 12;
    const bool normal_operands = (a_field - 1 < 2046) & (b_field - 1 < 2046);
    // q's exponent field, a_field - b_field + 1023 or one less, from 64 (a normal grid
    // step) up to the largest finite.
    const bool quotient_in_range = a_field - b_field + 1023 - 65 < 2046 - 65 + 1;
    const bool within =
        static_cast<std::uint64_t>(remainder_) + limit - 1 < 2 * limit - 1;  // |R| < limit
    rounds_to_q_ = normal_operands & quotient_in_range & within;
  }

  // Whether the FPU's quotient is q plus a rest within 2^10 - 1 steps of the grid: then q
  // is also what storing it gives.
  bool rounds_to_q() const { return rounds_to_q_; }

  // The rest, round(w) steps of the grid with q's sign. w is estimated in doubles (within
  // 2^-42 of it), rounded, and corrected by the exact integer n - m Mb, which a quotient
  // never leaves at exactly half: the rest is exact.
  double rest() const {
    const std::int64_t n = remainder_ * 2048;  // |n| < 2^63
    const auto b_significand = static_cast<std::int64_t>(b_significand_);
    const double estimate = static_cast<double>(n) * (1.0 / static_cast<double>(b_significand));
    const auto guess = static_cast<std::int64_t>((estimate + 0x1.8p52) - 0x1.8p52);
    const std::int64_t twice_left = 2 * (n - guess * b_significand);
    const std::int64_t units = guess + (twice_left > b_significand) - (twice_left < -b_significand);
    // One step of the grid, 2^(Eq-63), with q's sign.
    const double step = from_bits((q_bits_ & ~kFraction) - (std::uint64_t{63} << kFieldShift));
    return static_cast<double>(units) * step;
  }

 private:
  std::uint64_t q_bits_;
  std::uint64_t b_significand_;
  std::int64_t remainder_;
  bool rounds_to_q_;
};

}  // namespace pc::exact_doubles
