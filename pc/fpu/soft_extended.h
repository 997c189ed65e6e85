// The FPU's extended precision in software, for targets whose long double is not the x87's:
// a 64-bit significand, each result rounded to nearest with ties to even, infinities and
// NaNs as IEEE arithmetic gives them. Values stay far inside the x87's exponent range in
// this system's use (squares and products of doubles), so that range is not modelled:
// exponents never overflow or underflow here.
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

  // The parts, for tests: the sign, and for a finite non-zero value its significand (top bit
  // set) and exponent, the value being significand × 2^(exponent − 63).
  enum class Kind : std::uint8_t { zero, finite, infinity, nan };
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
