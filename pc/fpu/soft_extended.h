// The FPU's extended precision in software: a 64-bit significand, each result rounded to
// nearest with ties to even, infinities and NaNs as IEEE arithmetic gives them, over the
// x87's exponent range: results beyond (2 - 2^-63) 2^16383 become infinities, and below
// 2^-16382 they are rounded to multiples of 2^-16445, as the FPU's denormals hold them.
// FastExtended computes here whatever its double arithmetic cannot settle.
#pragma once

#include <cstdint>

namespace pc {

class SoftExtended {
 public:
  SoftExtended() = default;
  SoftExtended(double value);  // exact; implicit, as a double widens to long double
  SoftExtended(float value) : SoftExtended(static_cast<double>(value)) {}
  SoftExtended(int value) : SoftExtended(static_cast<double>(value)) {}

  // Rounded to nearest; beyond the double range, an infinity of the value's sign.
  double to_double() const;

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
  SoftExtended operator-() const;

  // False whenever a NaN takes part, as the FPU's ordered comparisons.
  friend bool operator<(const SoftExtended& a, const SoftExtended& b);
  friend bool operator>(const SoftExtended& a, const SoftExtended& b) { return b < a; }
  friend bool operator==(const SoftExtended& a, const SoftExtended& b);

  // The parts: the sign, and for a finite non-zero value its significand (top bit set, also
  // for the FPU's denormals) and exponent, the value being significand × 2^(exponent − 63).
  enum class Kind : std::uint8_t { zero, finite, infinity, nan };
  static SoftExtended from_parts(bool negative, std::int32_t exponent, std::uint64_t significand);
  Kind kind() const { return kind_; }
  bool negative() const { return negative_; }
  std::uint64_t significand() const { return significand_; }
  std::int32_t exponent() const { return exponent_; }

 private:
  static SoftExtended special(Kind kind, bool negative);  // invalid operations: a negative NaN
  static SoftExtended nan_of(const SoftExtended& a, const SoftExtended& b);
  // Rounds `value` × 2^scale (value not 0) to a 64-bit significand.
  static SoftExtended rounded(bool negative, std::int32_t scale, unsigned __int128 value);

  Kind kind_ = Kind::zero;
  bool negative_ = false;
  std::int32_t exponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace pc
