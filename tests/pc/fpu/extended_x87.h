// The x87's long double as the reference of the extended types, for the tests and the fuzz
// target: the same value (sign, exponent and 64-bit significand, NaNs only needing to be
// NaNs) and the same double when stored; and one operation applied alike to a value in
// both types, with the other operand an extended, double, float or int.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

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

// An x87 value's parts as SoftExtended keeps them: a denormal's significand shifted up to
// its top bit, with its exponent lowered to match.
struct X87Parts {
  pc::SoftExtended::Kind kind;
  bool negative;
  int exponent = 0;
  std::uint64_t significand = 0;
};

inline X87Parts parts_of(long double value) {
  using Kind = pc::SoftExtended::Kind;
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  X87Parts parts{std::isnan(value)   ? Kind::nan
                 : std::isinf(value) ? Kind::infinity
                 : value == 0        ? Kind::zero
                                     : Kind::finite,
                 (bytes[9] & 0x80) != 0};
  if (parts.kind != Kind::finite) return parts;
  std::memcpy(&parts.significand, bytes, 8);
  const int field = (bytes[9] & 0x7F) << 8 | bytes[8];
  parts.exponent = field == 0 ? -16382 : field - 16383;
  while (!(parts.significand >> 63)) {
    parts.significand <<= 1;
    --parts.exponent;
  }
  return parts;
}

// How `soft` differs from the x87 value `hard`; empty when it holds exactly that value.
inline std::string difference(const pc::SoftExtended& soft, long double hard) {
  using Kind = pc::SoftExtended::Kind;
  const X87Parts parts = parts_of(hard);
  if (soft.kind() != parts.kind) return "a different kind of value";
  if (parts.kind == Kind::nan) return "";
  if (soft.negative() != parts.negative) return "another sign";
  if (parts.kind == Kind::finite &&
      (soft.significand() != parts.significand || soft.exponent() != parts.exponent)) {
    std::ostringstream out;
    out << std::hex << "significand " << soft.significand() << " instead of " << parts.significand
        << std::dec << ", exponent " << soft.exponent() << " instead of " << parts.exponent;
    return out.str();
  }
  const double stored = soft.to_double(), expected = x87_store(hard);
  if (!same_bits(stored, expected)) {
    std::ostringstream out;
    out << std::hexfloat << "stored as " << stored << " instead of " << expected;
    return out.str();
  }
  return "";
}

// The same for `fast`, whose hi must also be the value stored and whose pair's halves must
// add up to it.
inline std::string difference(const pc::FastExtended& fast, long double hard) {
  if (std::string soft = difference(fast.to_soft(), hard); !soft.empty()) return soft;
  if (!same_bits(fast.to_double(), x87_store(hard))) {
    std::ostringstream out;
    out << std::hexfloat << "hi " << fast.hi() << " is not " << x87_store(hard);
    return out.str();
  }
  if (std::isfinite(fast.lo()) && std::isfinite(hard) &&
      static_cast<long double>(fast.hi()) + fast.lo() != hard) {
    std::ostringstream out;
    out << std::hexfloat << "the halves " << fast.hi() << " and " << fast.lo() << " do not add up";
    return out.str();
  }
  return "";
}

// A value in both types.
struct Both {
  pc::FastExtended fast;
  long double hard;
};

enum class Op { add, subtract, multiply, divide };
constexpr const char* kOpNames = "+-*/";

template <typename A, typename B>
auto apply(Op op, const A& a, const B& b) {
  switch (op) {
    case Op::add:
      return a + b;
    case Op::subtract:
      return a - b;
    case Op::multiply:
      return a * b;
    default:
      return a / b;
  }
}

// The operand types an operation can take besides two extended values, on either side.
constexpr int kForms = 8;

// One operation on `left` with the double `right` given as the operand type `form` names:
// 0 extended, 1 double, 2 double on the left, 3 float, 4 float on the left, 5 int, 6 int on
// the left, 7 the left value itself on both sides.
inline Both operate(Op op, const Both& left, double right, int form) {
  const auto as_float = static_cast<float>(right);
  const int as_int =
      std::isfinite(right) && std::fabs(right) < 2e9 ? static_cast<int>(right) : INT32_MIN;
  switch (form) {
    case 0:
      return {apply(op, left.fast, pc::FastExtended(right)),
              apply(op, left.hard, static_cast<long double>(right))};
    case 1:
      return {apply(op, left.fast, right), apply(op, left.hard, static_cast<long double>(right))};
    case 2:
      return {apply(op, right, left.fast), apply(op, static_cast<long double>(right), left.hard)};
    case 3:
      return {apply(op, left.fast, as_float),
              apply(op, left.hard, static_cast<long double>(as_float))};
    case 4:
      return {apply(op, as_float, left.fast),
              apply(op, static_cast<long double>(as_float), left.hard)};
    case 5:
      return {apply(op, left.fast, as_int), apply(op, left.hard, static_cast<long double>(as_int))};
    case 6:
      return {apply(op, as_int, left.fast), apply(op, static_cast<long double>(as_int), left.hard)};
    default:
      return {apply(op, left.fast, left.fast), apply(op, left.hard, left.hard)};
  }
}

// How the six comparisons of `a` with `b` differ from the x87's; empty when they agree.
inline std::string order_difference(const Both& a, const Both& b) {
  const bool fast[] = {a.fast<b.fast, a.fast <= b.fast, a.fast> b.fast, a.fast >= b.fast,
                       a.fast == b.fast, a.fast != b.fast};
  const bool hard[] = {a.hard<b.hard, a.hard <= b.hard, a.hard> b.hard, a.hard >= b.hard,
                       a.hard == b.hard, a.hard != b.hard};
  static const char* const kNames[] = {"<", "<=", ">", ">=", "==", "!="};
  for (int i = 0; i < 6; ++i)
    if (fast[i] != hard[i]) return std::string("comparison ") + kNames[i] + " differs";
  return "";
}

inline std::string describe(const Both& value) {
  std::ostringstream out;
  out << std::hexfloat << value.hard << " (" << value.fast.hi() << ", " << value.fast.lo() << ")";
  return out.str();
}

}  // namespace mode13_test
