// The FPU's extended precision, a 64-bit significand rounded to nearest, in which programs'
// floating-point expressions are worked out. One type on every target: FastExtended, exact
// double arithmetic with software for what it cannot settle. The x87's long double, where
// there is one, is the reference the tests compare it with.
#pragma once

#include "pc/fpu/fast_extended.h"

namespace pc {

using extended = FastExtended;

// An extended value stored as a double, rounded to nearest; beyond the double range an
// infinity of its sign, as the FPU's store gives it.
inline double to_double(const extended& value) {
  return value.to_double();
}

}  // namespace pc
