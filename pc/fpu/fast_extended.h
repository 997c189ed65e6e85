// The FPU's extended precision (a 64-bit significand, rounded to nearest with ties to even,
// over the x87's exponent range) worked out in double arithmetic wherever that is exact,
// and in software (SoftExtended) for the few results it cannot settle.
//
// A value is held as a pair of doubles: `hi` is the value rounded to double, which is what
// storing it gives, and `lo` is the exact rest, value - hi. Every 64-bit value whose rest is
// a double has such a pair, and only one. The others, beyond the double range or so small
// that their rest falls below the least double, keep their double in `hi` too, a NaN in
// `lo` and their significand beside (see extended_box.h). Storing is always reading `hi`.
//
// Each operation first tries the double arithmetic: the exact result as a sum of two
// doubles by error-free transformations (two-sum, and the product of split factors, since
// the baseline x86-64 and WebAssembly have no fused multiply-add instruction), then the
// rounding of that sum to the 64-bit grid, with a test of whether double rounding or a
// result near a point halfway between two values of the grid could make the pair wrong.
// Only what fails the test goes to the full path in pc/fpu/fast_extended.cpp, which settles
// the rest of the pairs by the same means and leaves the remainder to SoftExtended. Every
// path is exact, so none decides a result's bits.
//
// The grid: a value v in [2^E, 2^(E+1)) lies on multiples of g = 2^(E-63), a double's last
// bit there weighs 2^11 g, and the double rounding that storing adds is decided by where v
// lies against s ± 2^10 g, the points halfway between the doubles around s = RN(v).
#pragma once

#include <cstdint>

#include "pc/fpu/exact_doubles.h"
#include "pc/fpu/operation_counts.h"
#include "pc/fpu/soft_extended.h"

namespace pc {

class FastExtended {
 public:
  FastExtended() = default;
  // Exact, and implicit, as a double, float or int widens to the FPU's extended.
  FastExtended(double value) : hi_(value) { count_fpu_operation(FpuOperation::load); }
  FastExtended(float value) : hi_(value) { count_fpu_operation(FpuOperation::load); }
  FastExtended(int value) : hi_(value) { count_fpu_operation(FpuOperation::load); }
  explicit FastExtended(const SoftExtended& value);  // exact

  SoftExtended to_soft() const;  // exact

  // Stored as a double: rounded to nearest, an infinity beyond the double range.
  double to_double() const {
    count_fpu_operation(FpuOperation::store);
    return hi_;
  }

  // The operations are always inlined: clang for WebAssembly otherwise calls some, and then
  // the values passed by reference live in memory.
  [[gnu::always_inline]] friend FastExtended operator+(const FastExtended& a,
                                                       const FastExtended& b) {
    count_fpu_operation(FpuOperation::add);
    return add<+1>(a.hi_, a.lo_, a.box_, b.hi_, b.lo_, b.box_);
  }
  [[gnu::always_inline]] friend FastExtended operator-(const FastExtended& a,
                                                       const FastExtended& b) {
    count_fpu_operation(FpuOperation::add);
    return add<-1>(a.hi_, a.lo_, a.box_, b.hi_, b.lo_, b.box_);
  }
  [[gnu::always_inline]] friend FastExtended operator*(const FastExtended& a,
                                                       const FastExtended& b) {
    count_fpu_operation(FpuOperation::multiply);
    return multiply(a.hi_, a.lo_, a.box_, b.hi_, b.lo_, b.box_);
  }
  [[gnu::always_inline]] friend FastExtended operator/(const FastExtended& a,
                                                       const FastExtended& b) {
    count_fpu_operation(FpuOperation::divide);
    return divide(a.hi_, a.lo_, a.box_, b.hi_, b.lo_, b.box_);
  }
  // Exact: both halves change sign (a boxed value's sign is its hi's).
  [[gnu::always_inline]] FastExtended operator-() const { return FastExtended(-hi_, -lo_, box_); }

  // As the FPU compares: with a NaN taking part the values are unordered, and every
  // comparison but != is false.
  [[gnu::always_inline]] friend bool operator<(const FastExtended& a, const FastExtended& b) {
    return order(a, b) == Order::less;
  }
  [[gnu::always_inline]] friend bool operator>(const FastExtended& a, const FastExtended& b) {
    return order(a, b) == Order::greater;
  }
  [[gnu::always_inline]] friend bool operator<=(const FastExtended& a, const FastExtended& b) {
    const Order o = order(a, b);
    return o == Order::less || o == Order::equal;
  }
  [[gnu::always_inline]] friend bool operator>=(const FastExtended& a, const FastExtended& b) {
    const Order o = order(a, b);
    return o == Order::greater || o == Order::equal;
  }
  [[gnu::always_inline]] friend bool operator==(const FastExtended& a, const FastExtended& b) {
    return order(a, b) == Order::equal;
  }
  [[gnu::always_inline]] friend bool operator!=(const FastExtended& a, const FastExtended& b) {
    return order(a, b) != Order::equal;
  }

  // The pair, for tests and the fuzz target: lo is a NaN for a box.
  double hi() const { return hi_; }
  double lo() const { return lo_; }

 private:
  FastExtended(double hi, double lo, std::uint64_t box = 0) : hi_(hi), lo_(lo), box_(box) {}

  // The fast paths, below. They take the parts as scalars, so that compilers keep them in
  // registers and pass them so to the full paths; they are inlined wherever an operation
  // is written, the full paths never are.
  // a + sign b.
  template <int sign>
  static FastExtended add(double ah, double al, std::uint64_t ab, double bh, double bl,
                          std::uint64_t bb);
  static FastExtended multiply(double ah, double al, std::uint64_t ab, double bh, double bl,
                               std::uint64_t bb);
  static FastExtended divide(double ah, double al, std::uint64_t ab, double bh, double bl,
                             std::uint64_t bb);

  // The full paths, in fast_extended.cpp: the pairs the fast paths leave, then SoftExtended.
  // They return hi and write lo and a box's significand through pointers to locals of
  // their own branch: that way compilers keep the fast paths' values in registers, which
  // they do not when a value of several words comes back (through memory, in the x86-64
  // ABI for three words and in WebAssembly's for two).
  struct Halves {
    double hi;
    double lo;
  };
  using FullPath = double(double ah, double al, std::uint64_t ab, double bh, double bl,
                          std::uint64_t bb, double* lo, std::uint64_t* box);
  [[gnu::noinline, gnu::cold]] static FullPath add_in_full, multiply_in_full, divide_in_full;
  [[gnu::always_inline]] static Halves in_full(FullPath* path, double ah, double al,
                                               std::uint64_t ab, double bh, double bl,
                                               std::uint64_t bb, std::uint64_t& box) {
    double lo;
    std::uint64_t written;
    const double hi = path(ah, al, ab, bh, bl, bb, &lo, &written);
    box = written;
    return {hi, lo};
  }
  // The result of a full path, handed back through its pointers.
  static double hand_back(const FastExtended& value, double* lo, std::uint64_t* box) {
    *lo = value.lo_;
    *box = value.box_;
    return value.hi_;
  }
  // Comparisons are written out rather than through <=>, so that programs built on the
  // toolkit's headers in C++17 can use the type too.
  enum class Order : std::uint8_t { less, equal, greater, unordered };
  [[gnu::always_inline]] static Order order(const FastExtended& a, const FastExtended& b) {
    count_fpu_operation(FpuOperation::compare);
    if (__builtin_expect(a.hi_ != a.hi_ || b.hi_ != b.hi_, 0))
      return compare_in_full(a.hi_, a.lo_, a.box_, b.hi_, b.lo_, b.box_);
    // hi rounds the value monotonically, so only equal his leave the order to the rests.
    if (a.hi_ != b.hi_) return a.hi_ < b.hi_ ? Order::less : Order::greater;
    if (__builtin_expect(a.lo_ != a.lo_ || b.lo_ != b.lo_, 0))
      return compare_in_full(a.hi_, a.lo_, a.box_, b.hi_, b.lo_, b.box_);
    if (a.lo_ != b.lo_) return a.lo_ < b.lo_ ? Order::less : Order::greater;
    return Order::equal;
  }
  [[gnu::noinline]] static Order compare_in_full(double ah, double al, std::uint64_t ab, double bh,
                                                 double bl, std::uint64_t bb);
  static SoftExtended soft(double hi, double lo, std::uint64_t box);

  double hi_ = 0;
  double lo_ = 0;
  std::uint64_t box_ = 0;  // a box's significand; zero for a pair
};

// Each fast path forms its result in scalars and returns it from one place: GCC keeps a
// value of three words in memory when several returns construct a const local. Its
// branches are weighted with __builtin_expect, which GCC follows where it lays out a C++
// [[likely]] otherwise.

// Two doubles: their exact sum or difference s + e by two-sum. With e zero the result is a
// double; otherwise s + e lies on the 64-bit grid once e is rounded to it, unless double
// rounding is near.
template <int sign>
[[gnu::always_inline]] inline FastExtended FastExtended::add(double ah, double al, std::uint64_t ab,
                                                             double bh, double bl,
                                                             std::uint64_t bb) {
  using namespace exact_doubles;
  const double s = sign > 0 ? ah + bh : ah - bh;
  const double e = sign > 0 ? two_sum_error(ah, bh, s) : two_difference_error(ah, bh, s);
  const std::uint64_t rests = (bits(al) | bits(bl)) << 1;  // zero when both are ±0
  Halves result{s, 0};
  std::uint64_t box = 0;
  if (__builtin_expect((rests | bits(e) << 1) != 0, 0)) {
    if (__builtin_expect(rests == 0 && settles_exact(s, e), 1))
      result.lo = to_grid(s, e);
    else
      result = in_full(&add_in_full, ah, al, ab, sign * bh, sign * bl, bb, box);
  }
  return FastExtended(result.hi, result.lo, box);
}

// Two doubles of at most 26 significant bits each have an exact double product, unless it
// leaves the normal range. Otherwise the product's error comes from the split factors. A
// zero factor gives the exact signed zero the double product has (with an infinity or a
// NaN the product is a NaN, not a zero).
[[gnu::always_inline]] inline FastExtended FastExtended::multiply(double ah, double al,
                                                                  std::uint64_t ab, double bh,
                                                                  double bl, std::uint64_t bb) {
  using namespace exact_doubles;
  const double p = ah * bh;
  const std::uint64_t rests = (bits(al) | bits(bl)) << 1;
  const std::uint64_t wide = (bits(ah) | bits(bh)) & kLow27Bits;
  Halves result{p, 0};
  std::uint64_t box = 0;
  if (__builtin_expect((rests | wide) != 0 || !is_normal(p), 0)) {
    const double e = two_product_error(ah, bh, p);
    if (__builtin_expect(rests == 0 && settles_exact(p, e), 1))
      result.lo = to_grid(p, e);
    else if (rests != 0 || p != 0 || (ah != 0 && bh != 0))
      result = in_full(&multiply_in_full, ah, al, ab, bh, bl, bb, box);
  }
  return FastExtended(result.hi, result.lo, box);
}

// Two doubles, a / b: q = RN(a / b) is the stored quotient unless the exact quotient lies
// within half a step of the 64-bit grid from a point halfway between q and a neighbour.
// That is read from the remainder R = a - q b, exact in 64-bit integers over the
// significands: in units of the grid the quotient is q + 2^11 R / Mb. The rest is that
// number of units, rounded exactly (no quotient of 64-bit values lies halfway on the grid).
[[gnu::always_inline]] inline FastExtended FastExtended::divide(double ah, double al,
                                                                std::uint64_t ab, double bh,
                                                                double bl, std::uint64_t bb) {
  using namespace exact_doubles;
  const double q = ah / bh;
  const Quotient quotient(ah, bh, q);
  Halves result;
  std::uint64_t box = 0;
  if (__builtin_expect(((bits(al) | bits(bl)) << 1) == 0 && quotient.rounds_to_q(), 1))
    result = {q, quotient.rest()};
  else
    result = in_full(&divide_in_full, ah, al, ab, bh, bl, bb, box);
  return FastExtended(result.hi, result.lo, box);
}

}  // namespace pc
