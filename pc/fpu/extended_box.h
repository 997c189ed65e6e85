// FastExtended's form for the finite values that have no pair of doubles: those beyond the
// double range, and those so small that the rest below their double is under 2^-1074. The
// value keeps its double (an infinity, or a tiny or zero double) in hi, as a pair does, and
// its sign with it; its exponent travels in the payload of a quiet NaN in lo and its 64-bit
// significand in a third word. Any double arithmetic on the NaN gives a NaN, which no fast
// path accepts, so only the full paths ever read a box.
#pragma once

#include <cstdint>

#include "pc/fpu/soft_extended.h"

namespace pc::extended_box {

struct Box {
  double hi;
  double lo;
  std::uint64_t significand;
};

// `value` must be finite and non-zero.
Box pack(const SoftExtended& value);
SoftExtended unpack(double hi, double lo, std::uint64_t significand);

// A NaN rest: a box (a NaN value has a NaN hi and a zero lo).
inline bool is_box(double lo) {
  return lo != lo;
}

}  // namespace pc::extended_box
