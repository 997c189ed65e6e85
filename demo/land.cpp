#include "land.h"

#include <limits>

#include "graph.h"
#include "lowlevel.h"
#include "mouse.h"

double land[max_P];

namespace {

// The column of point k: every second column from 50 to 268, in 16-bit arithmetic.
int column_of(int k) { return k * 220 / 110 + 50; }

}  // namespace

void init_land() {
  for (int k = 0; k < max_P; ++k) land[k] = 100;
}

void move_land(int kx, int ky) {
  for (int k = 0; k < max_P; ++k) {
    const double land_x = column_of(k);
    const double d = distanza(static_cast<float>(kx), static_cast<float>(ky),
                              static_cast<float>(land_x), static_cast<float>(land[k]));
    // 5/d^2 in extended precision. With the pointer on the point itself the push has no
    // finite value; its limit carries the point to the bound away from the pointer.
    const long double square = static_cast<long double>(d) * d;
    const double valore = square > 0 ? static_cast<double>(5.0L / square)
                                     : std::numeric_limits<double>::infinity();
    if (static_cast<double>(ky) > land[k]) {
      land[k] = land[k] - valore;
    } else {
      land[k] = land[k] + valore;
    }
    if (!(land[k] >= 10)) land[k] = 10;
    if (land[k] > 190) land[k] = 190;
  }
}

void draw_land() {
  for (int k = 0; k < max_P; ++k) {
    const double x = column_of(k);
    m_putpixel(static_cast<int>(x), static_cast<int>(land[k]), 30);
  }
}
