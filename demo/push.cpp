#include "push.h"

#include <limits>

#include "graph.h"
#include "pc/extended.h"

double push_of_point(int kx, int ky, int k, double height) {
  const double land_x = column_of(k);
  const double d = distanza(static_cast<float>(kx), static_cast<float>(ky),
                            static_cast<float>(land_x), static_cast<float>(height));
  // 5/d^2 in extended precision. With the pointer on the point itself the push has no
  // finite value; its limit carries the point to the bound away from the pointer.
  const pc::extended square = static_cast<pc::extended>(d) * d;
  return square > 0 ? pc::to_double(pc::extended(5.0) / square)
                    : std::numeric_limits<double>::infinity();
}

bool four_lane_pushes_available() {
#if MODE13_FOUR_LANE_PUSHES
  // The four-lane form reproduces the 64-bit-significand arithmetic of this long double.
  static_assert(std::numeric_limits<long double>::digits == 64);
  static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return available;
#else
  return false;
#endif
}

void pushes_of_points(int kx, int ky, const double* heights, double* valori, int count) {
#if MODE13_FOUR_LANE_PUSHES
  if (four_lane_pushes_available()) {
    four_lane_pushes(kx, ky, heights, valori, count);
    return;
  }
#endif
  for (int k = 0; k < count; ++k) valori[k] = push_of_point(kx, ky, k, heights[k]);
}
