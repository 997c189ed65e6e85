// Prints, in hexadecimal, results of the pages' extended-precision arithmetic for inputs
// whose last bits tell rounding once to double from rounding to 64 bits first: the web
// tests run this under node and compare with what the x87 gives.
#include <cstdio>

#include "graph.h"
#include "land.h"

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
  return 0;
}
