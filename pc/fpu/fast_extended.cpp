// FastExtended's full paths: what the inlined fast paths leave. Sums, products and
// quotients of pairs with rests are formed as double-word results accurate to a few units
// of 2^-106, and kept when that accuracy settles their rounding; zeros, infinities, NaNs,
// boxes, values outside the band and the rare results near a halfway point are computed
// by SoftExtended.
#include "pc/fpu/fast_extended.h"

#include <cmath>

#include "pc/fpu/exact_doubles.h"
#include "pc/fpu/extended_box.h"

namespace pc {

namespace {

using namespace exact_doubles;

struct Pair {
  double hi;
  double lo;
};

// s + e exactly, for |s| >= |e| or s = 0.
Pair fast_two_sum(double s, double e) {
  const double hi = s + e;
  return {hi, e - (hi - s)};
}

// For an approximate sum s + e less than 2^-96 2^E from the exact value (E the exponent of
// s; the error bounds below are some 2^5 times smaller): whether the FPU's value and its
// stored double are (s, to_grid(s, e)). With s + e at least that margin from the halfway
// points of its step of the grid, the exact value lies in the same step.
bool settles_near(double s, double e) {
  const std::uint64_t field = bits(s) & kExponentField;
  if ((field >> kFieldShift) - kBandLow >= kBandWidth) return false;
  const double power = from_bits(field);
  if (std::fabs(s) == power) return false;  // a power of two: the grid below is finer
  const double r = to_grid(s, e);
  return std::fabs(e - r) <= power * (0x1p-64 - 0x1p-96) && std::fabs(r) < power * 0x1p-53;
}

bool is_finite(double hi) {
  return (bits(hi) & kExponentField) != kExponentField;
}

// Both parts of a pair finite: neither an infinity, a NaN nor a box.
bool is_finite_pair(double hi, double lo) {
  return is_finite(hi) && is_finite(lo);
}

}  // namespace

FastExtended::FastExtended(const SoftExtended& value) {
  if (value.kind() != SoftExtended::Kind::finite) {
    hi_ = value.to_double();  // the zero, infinity or NaN of that sign
    return;
  }
  // The pair when value - RN(value) is a double, else a box.
  const double hi = value.to_double();
  const SoftExtended rest = value - SoftExtended(hi);  // exact: at most 12 bits, or tiny
  const double lo = rest.to_double();
  if (is_finite(hi) && SoftExtended(lo) == rest) {
    hi_ = hi;
    lo_ = lo;
  } else {
    const extended_box::Box box = extended_box::pack(value);
    hi_ = box.hi;
    lo_ = box.lo;
    box_ = box.significand;
  }
}

SoftExtended FastExtended::soft(double hi, double lo, std::uint64_t box) {
  if (extended_box::is_box(lo)) return extended_box::unpack(hi, lo, box);
  if (lo == 0) return SoftExtended(hi);  // a zero keeps its sign
  // hi + lo is a 64-bit value, so the software sum is exact.
  return SoftExtended(hi) + SoftExtended(lo);
}

SoftExtended FastExtended::to_soft() const {
  return soft(hi_, lo_, box_);
}

FastExtended::Order FastExtended::compare_in_full(double ah, double al, std::uint64_t ab, double bh,
                                                  double bl, std::uint64_t bb) {
  const SoftExtended x = soft(ah, al, ab), y = soft(bh, bl, bb);
  if (x < y) return Order::less;
  if (y < x) return Order::greater;
  if (x == y) return Order::equal;
  return Order::unordered;
}

// Pairs with rests: the accurate double-word sum (two-sums of the his and of the rests,
// each renormalised), within 3 2^-106 of the exact sum as Joldes, Muller and Popescu
// bound it (2017); underflow adds at most a few units of 2^-1075, far below the margin.
double FastExtended::add_in_full(double ah, double al, std::uint64_t ab, double bh, double bl,
                                 std::uint64_t bb, double* lo, std::uint64_t* box) {
  if (is_finite_pair(ah, al) && is_finite_pair(bh, bl) && (al != 0 || bl != 0)) {
    const double s = ah + bh;
    const double e = two_sum_error(ah, bh, s);
    const double t = al + bl;
    const double f = two_sum_error(al, bl, t);
    const Pair first = fast_two_sum(s, e + t);
    const Pair sum = fast_two_sum(first.hi, first.lo + f);
    if (settles_near(sum.hi, sum.lo))
      return hand_back(FastExtended(sum.hi, to_grid(sum.hi, sum.lo)), lo, box);
  }
  return hand_back(FastExtended(soft(ah, al, ab) + soft(bh, bl, bb)), lo, box);
}

// Pairs with rests: ah bh exactly as p + q, the cross terms ah bl + al bh added to q, al bl
// (below 2^-106 of the product) left out: within 8 2^-106 of the exact product.
double FastExtended::multiply_in_full(double ah, double al, std::uint64_t ab, double bh, double bl,
                                      std::uint64_t bb, double* lo, std::uint64_t* box) {
  if (is_finite_pair(ah, al) && is_finite_pair(bh, bl) && (al != 0 || bl != 0)) {
    const double p = ah * bh;
    const double q = two_product_error(ah, bh, p);
    const Pair product = fast_two_sum(p, q + (ah * bl + al * bh));
    if (settles_near(product.hi, product.lo))
      return hand_back(FastExtended(product.hi, to_grid(product.hi, product.lo)), lo, box);
  }
  return hand_back(FastExtended(soft(ah, al, ab) * soft(bh, bl, bb)), lo, box);
}

// Pairs with rests: q1 = RN(ah / bh), the remainder a - q1 b from the exact q1 bh (ah - p is
// exact, p lying within a factor of two of ah), and the correction q2 = remainder / bh:
// within 13 2^-106 of the exact quotient. A numerator from 2^-900 up keeps the remainder's
// terms normal.
double FastExtended::divide_in_full(double ah, double al, std::uint64_t ab, double bh, double bl,
                                    std::uint64_t bb, double* lo, std::uint64_t* box) {
  if (is_finite_pair(ah, al) && is_finite_pair(bh, bl) && (al != 0 || bl != 0) &&
      std::fabs(ah) >= 0x1p-900 && bh != 0) {
    const double q1 = ah / bh;
    const double p = q1 * bh;
    const double remainder = (((ah - p) - two_product_error(q1, bh, p)) + al) - q1 * bl;
    const Pair quotient = fast_two_sum(q1, remainder / bh);
    if (settles_near(quotient.hi, quotient.lo))
      return hand_back(FastExtended(quotient.hi, to_grid(quotient.hi, quotient.lo)), lo, box);
  }
  return hand_back(FastExtended(soft(ah, al, ab) / soft(bh, bl, bb)), lo, box);
}

}  // namespace pc
