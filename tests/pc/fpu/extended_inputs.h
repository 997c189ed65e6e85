// Operands for the extended types' tests: doubles of every kind the FPU meets, and partners
// that put a sum or product on or near a point halfway between two values of the 64-bit
// grid, or between two doubles once it is rounded to that grid. Drawn from the engine's
// bits alone, so that every C++ library gives the same sequence (the pages' check runs it
// in WebAssembly and natively).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace mode13_test {

class ExtendedInputs {
 public:
  explicit ExtendedInputs(std::uint64_t seed) : random_(seed) {}

  std::uint64_t next() { return random_(); }
  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

  // A double of one of the families, each as likely. Every draw is a statement of its own:
  // the order of draws within one expression is the compiler's choice.
  double any() {
    switch (below(10)) {
      case 0: {
        const std::uint64_t bits = random_();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
      case 1:
        return static_cast<double>(below(2001) - 1000);
      case 2: {
        const auto fraction = static_cast<double>(below(4096));
        return 100.0 + std::ldexp(fraction, -below(60));
      }
      case 3:  // between -200 and 200
        return static_cast<double>(random_() >> 11) * 0x1p-53 * 400 - 200;
      case 4: {  // subnormals and the least normals
        const auto significand = static_cast<double>(random_() >> 11);
        const int below_least = below(3);
        return std::ldexp(significand, -1074 - below_least + below(2) * 52);
      }
      case 5:
        return special();
      case 6: {  // next to a power of two, anywhere in the range
        const double power = std::ldexp(1.0, below(2098) - 1074);
        const double s = sign();
        return s * power * (1 + (below(5) - 2) * 0x1p-52);
      }
      case 7: {  // a float
        const auto bits = static_cast<std::uint32_t>(random_());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
      case 8: {  // 24 to 28 significant bits: about the products the fast path takes whole
        const double s = sign();
        const int shift = 36 + below(5);
        const auto significand = static_cast<double>((random_() >> shift) | 1);
        return s * std::ldexp(significand, below(200) - 100);
      }
      default: {  // near the edges of the exponent band and of the split's range
        const double s = sign();
        const double significand = 1.0 + static_cast<double>(random_() >> 12) * 0x1p-52;
        const int edge = below(2) ? 960 : 996;
        const int side = below(2) ? 1 : -1;
        return s * std::ldexp(significand, edge * side + below(5) - 2);
      }
    }
  }

  // A partner b for a: a + b or a b exactly on, or just beside, a point halfway between two
  // values of the 64-bit grid, or rounding there to a point halfway between doubles.
  double partner(double a) {
    if (!std::isfinite(a) || a == 0) return any();
    int exponent;
    std::frexp(a, &exponent);
    --exponent;  // a lies in [2^exponent, 2^(exponent+1))
    const int nudge = below(3) - 1;
    const double near = nudge * std::ldexp(1.0, exponent - 70 - below(20));
    const int kind = below(4);
    const double s = sign();
    switch (kind) {
      case 0:  // sum on the 64-bit grid's halfway points, at an odd multiple of g / 2
        return s * std::ldexp(static_cast<double>(2 * below(8) + 1), exponent - 64) + near;
      case 1:  // sum rounding to half a double's last bit
        return s * std::ldexp(1.0 + (below(5) - 2) * 0x1p-11, exponent - 53) + near;
      case 2: {  // product (1 + 2^-k) a: a few bits wide, often 65 bits long
        const double factor = 1.0 + std::ldexp(1.0, -20 - below(24));
        return std::ldexp(factor, below(3) - 1);
      }
      default:  // product near the double-rounding point of a's own square
        return a * (1 + s * std::ldexp(1.0, -26 - below(3)));
    }
  }

  double special() {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               5.0,
                               kInf,
                               -kInf,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               0x1p1023,
                               0x1p-1022,
                               0x1p960,
                               0x1p-960,
                               0x1p996,
                               0x1p-900,
                               0x1.fffffffffffffp-1};
    return specials[below(static_cast<int>(std::size(specials)))];
  }

 private:
  double sign() { return below(2) ? 1.0 : -1.0; }

  std::mt19937_64 random_;
};

}  // namespace mode13_test
