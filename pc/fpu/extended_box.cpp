/*
 * Folds a finite SoftExtended into two doubles and a word, and rebuilds it exactly: the sign is
 * read back from hi, the exponent from the low 16 bits of lo's NaN, and the significand is carried
 * over whole.
 */
#include "pc/fpu/extended_box.h"

#include <cmath>

#include "pc/fpu/exact_doubles.h"

namespace pc::extended_box {

namespace {

constexpr std::uint64_t kQuietNan = 0x7FF8'0000'0000'0000;
constexpr std::uint64_t kExponentMask = 0xFFFF;
// The exponent, offset to be positive over the FPU's range (down to -16445).
constexpr std::int32_t kExponentOffset = 16446;

}  // namespace

Box pack(const SoftExtended& value) {
  // Exponents -16445 to 16383 become 1 to 32829, which fit the 16-bit mask.
  const auto exponent = static_cast<std::uint64_t>(value.exponent() + kExponentOffset);
  return {value.to_double(), exact_doubles::from_bits(kQuietNan | exponent), value.significand()};
}

SoftExtended unpack(double hi, double lo, std::uint64_t significand) {
  const auto exponent = static_cast<std::int32_t>(
      static_cast<std::int64_t>(exact_doubles::bits(lo) & kExponentMask) - kExponentOffset);
  return SoftExtended::from_parts(std::signbit(hi), exponent, significand);
}

}  // namespace pc::extended_box
