#include "land.h"

#include "graph.h"
#include "lowlevel.h"
#include "mouse.h"
#include "push.h"

double land[max_P];

void init_land() {
  for (int k = 0; k < max_P; ++k) land[k] = 100;
}

void move_land(int kx, int ky) {
  // Each point's push depends only on its own height, so all are formed first.
  double valori[max_P];
  pushes_of_points(kx, ky, land, valori, max_P);
  for (int k = 0; k < max_P; ++k) {
    const double valore = valori[k];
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
