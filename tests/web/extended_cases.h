// The pages' check of the extended type: a fixed list of operations, chained as the tests
// chain them, each result printed as one line of its kind, sign, exponent, significand and
// stored double, with the six comparisons against the value before it. The page prints
// the list with pc::extended under node, a native program with the x87's long double; the
// web test compares the two outputs line for line.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "pc/fpu/extended_inputs.h"
#include "support/arithmetic_operation.h"

namespace mode13_web_check {

enum class Kind { zero, finite, infinity, nan };

struct Parts {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
  double stored;
};

using mode13_test::apply;

// One operation on `left` with `right` as the operand type `form` names (as the tests'
// mode13_test::operate does): an extended value, a double, float or int on either side,
// or the left value itself on both.
template <typename Value>
Value operate(int op, const Value& left, double right, int form) {
  const auto as_float = static_cast<float>(right);
  const int as_int =
      right == right && right < 2e9 && right > -2e9 ? static_cast<int>(right) : INT32_MIN;
  switch (form) {
    case 0:
      return apply(op, left, Value(right));
    case 1:
      return apply(op, left, right);
    case 2:
      return apply(op, right, left);
    case 3:
      return apply(op, left, as_float);
    case 4:
      return apply(op, as_float, left);
    case 5:
      return apply(op, left, as_int);
    case 6:
      return apply(op, as_int, left);
    default:
      return apply(op, left, left);
  }
}

inline void print_line(std::FILE* out, const Parts& parts, const char comparisons[7]) {
  std::uint64_t stored;
  std::memcpy(&stored, &parts.stored, sizeof stored);
  static const char kKinds[] = "zfin";
  if (parts.kind == Kind::nan) {
    std::fprintf(out, "n %s\n", comparisons);
    return;
  }
  std::fprintf(out, "%c %c %d %016" PRIx64 " %016" PRIx64 " %s\n",
               kKinds[static_cast<int>(parts.kind)], parts.negative ? '-' : '+', parts.exponent,
               parts.significand, stored, comparisons);
}

// `count` chained operations on Value, with `parts` reading a value's parts and stored
// double.
template <typename Value, typename PartsOf>
void print_cases(int count, std::FILE* out, PartsOf parts) {
  mode13_test::ExtendedInputs inputs(7);
  Value value(0.0);
  for (int i = 0; i < count; ++i) {
    if (i % 6 == 0 || parts(value).kind == Kind::nan) value = Value(inputs.any());
    const int op = inputs.below(4);
    const double right = inputs.below(2) ? inputs.partner(parts(value).stored) : inputs.any();
    const int form = inputs.below(8);
    const Value result = operate(op, value, right, form);
    const char comparisons[7] = {static_cast<char>('0' + (value < result)),
                                 static_cast<char>('0' + (value <= result)),
                                 static_cast<char>('0' + (value > result)),
                                 static_cast<char>('0' + (value >= result)),
                                 static_cast<char>('0' + (value == result)),
                                 static_cast<char>('0' + (value != result)),
                                 '\0'};
    print_line(out, parts(result), comparisons);
    value = result;
  }
}

constexpr int kCases = 30000;

}  // namespace mode13_web_check
