// Prints, in hexadecimal, results of the pages' extended-precision arithmetic for inputs
// whose last bits tell rounding once to double from rounding to 64 bits first, then the
// extended type's own operations over the list of extended_cases.h: the web tests run this
// under node and compare with what the x87 gives.
#include <cstdio>

#include "extended_cases.h"
#include "graph.h"
#include "land.h"
#include "pc/fpu/extended.h"

int main() {
  // Heights after one move_land where a quotient or a sum formed in double alone would
  // round otherwise than in extended precision.
  const struct {
    int kx, ky, k;
    double height;
  } moves[] = {{128, 124, 1, 0x1.27b4d86efaff7p+7},
               {288, 128, 105, 0x1.0abcbb24adcf7p+7},
               {33, 105, 56, 0x1.6c889bd67415ap+7},
               {300, 112, 53, 0x1.de8e5d093f809p+3},
               {0, 30, 78, 100},
               {0, 129, 5, 100}};
  for (const auto& m : moves) {
    init_land();
    land[m.k] = m.height;
    move_land(m.kx, m.ky);
    std::printf("%a\n", land[m.k]);
  }
  std::printf("%a\n", static_cast<double>(distanza(0, 0, 3, 4)));
  std::printf("%a\n", grad_rad(33.3));
  std::printf("%a\n", rad_grad(1.234));
  std::printf("%a\n", distanza_3D(1.1, 2.2, 3.3, 4.4, 5.5, 6.6));
  std::printf("%a\n", distanza_3D(0, 0, 0, 1e154, 1e154, 0));
  std::printf("cases\n");
  mode13_web_check::print_cases<pc::extended>(
      mode13_web_check::kCases, stdout, [](const pc::extended& value) {
        const pc::SoftExtended soft = value.to_soft();
        return mode13_web_check::Parts{static_cast<mode13_web_check::Kind>(soft.kind()),
                                       soft.negative(), soft.exponent(), soft.significand(),
                                       pc::to_double(value)};
      });
  return 0;
}
