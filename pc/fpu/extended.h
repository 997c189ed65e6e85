// The FPU's extended precision, a 64-bit significand rounded to nearest, in which programs'
// floating-point expressions are worked out: the processor's long double where that is the
// x87's, the software form elsewhere (WebAssembly's long double has a 113-bit significand).
#pragma once

#include <cfloat>
#include <limits>

#if LDBL_MANT_DIG == 64

namespace pc {

using extended = long double;

// An extended value stored as a double, rounded to nearest. A value beyond the double range
// becomes an infinity of its sign, as the FPU's store gives it; the check is made here
// because the language leaves such a conversion undefined.
inline double to_double(extended value) {
  // The least magnitude that rounds past the largest double: halfway between it and 2^1024,
  // where a tie goes to the even neighbour, the infinity.
  constexpr extended kOverflow = 0x1p1024L - 0x1p970L;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (value >= kOverflow) return kInfinity;
  if (value <= -kOverflow) return -kInfinity;
  return static_cast<double>(value);
}

}  // namespace pc

#else

#include "pc/fpu/soft_extended.h"

namespace pc {

using extended = SoftExtended;

inline double to_double(const extended& value) {
  return value.to_double();
}

}  // namespace pc

#endif
