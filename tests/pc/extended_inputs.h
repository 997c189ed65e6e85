// Operands for the extended types' tests: doubles of every kind the FPU meets, and partners
// that put a sum or product on or near a point halfway between two values of the 64-bit
// grid, or between two doubles once it is rounded to that grid.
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

  // A double of one of the families, each as likely.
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
      case 2:
        return 100.0 + std::ldexp(static_cast<double>(below(4096)), -below(60));
      case 3:
        return std::uniform_real_distribution<double>(-200, 200)(random_);
      case 4:  // subnormals and the least normals
        return std::ldexp(static_cast<double>(random_() >> 11), -1074 - below(3) + below(2) * 52);
      case 5:
        return special();
      case 6: {  // next to a power of two, anywhere in the range
        const double power = std::ldexp(1.0, below(2098) - 1074);
        return sign() * power * (1 + (below(5) - 2) * 0x1p-52);
      }
      case 7: {  // a float
        const auto bits = static_cast<std::uint32_t>(random_());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
      case 8:  // 24 to 28 significant bits: about the products the fast path takes whole
        return sign() * std::ldexp(static_cast<double>((random_() >> (36 + below(5))) | 1),
                                   below(200) - 100);
      default:  // near the edges of the exponent band and of the split's range
        return sign() * std::ldexp(1.0 + static_cast<double>(random_() >> 12) * 0x1p-52,
                                   (below(2) ? 960 : 996) * (below(2) ? 1 : -1) + below(5) - 2);
    }
  }

  // A partner b for a: a + b or a b exactly on, or just beside, a point halfway between two
  // values of the 64-bit grid, or rounding there to a point halfway between doubles.
  double partner(double a) {
    if (!std::isfinite(a) || a == 0) return any();
    int exponent;
    std::frexp(a, &exponent);
    --exponent;  // a lies in [2^exponent, 2^(exponent+1))
    const double near = (below(3) - 1) * std::ldexp(1.0, exponent - 70 - below(20));
    switch (below(4)) {
      case 0:  // sum on the 64-bit grid's halfway points, at an odd multiple of g / 2
        return sign() * std::ldexp(static_cast<double>(2 * below(8) + 1), exponent - 64) + near;
      case 1:  // sum rounding to half a double's last bit
        return sign() * std::ldexp(1.0 + (below(5) - 2) * 0x1p-11, exponent - 53) + near;
      case 2:  // product (1 + 2^-k) a: a few bits wide, often 65 bits long
        return std::ldexp(1.0 + std::ldexp(1.0, -20 - below(24)), below(3) - 1);
      default:  // product near the double-rounding point of a's own square
        return a * (1 + sign() * std::ldexp(1.0, -26 - below(3)));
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
