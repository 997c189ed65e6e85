#include "land.h"

#include "graph.h"
#include "lowlevel.h"
#include "mouse.h"
#include "pc/fpu/extended.h"

double land[max_P];

void init_land() {
  for (int k = 0; k < max_P; k++) land[k] = 100;
}

// Each point is pushed away from the pointer's row by 5/d². The push and the new height
// are worked out in the FPU's extended precision and rounded to double where they are
// stored. With the pointer on the point itself d is 0 and the push infinite: the point
// goes to the bound away from the pointer.
void move_land(int kx, int ky) {
  for (int k = 0; k < max_P; k++) {
    const double land_x = k * 220 / 110 + 50;
    const double d = distanza(kx, ky, land_x, land[k]);
    const double valore = pc::to_double(pc::extended(5.0) / (pc::extended(d) * d));
    if (ky > land[k]) {
      land[k] = pc::to_double(pc::extended(land[k]) - valore);
    } else {
      land[k] = pc::to_double(pc::extended(land[k]) + valore);
    }
    if (!(land[k] >= 10)) land[k] = 10;
    if (land[k] > 190) land[k] = 190;
  }
}

void draw_land() {
  for (int k = 0; k < max_P; k++) {
    const double x = k * 220 / 110 + 50;
    m_putpixel(x, land[k], 30);
  }
}
