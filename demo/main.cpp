// The repelled-line demo: a row of 110 points that flee the mouse pointer's row. The right
// button on its own ends it.
#include "graph.h"
#include "land.h"
#include "lowlevel.h"
#include "mouse.h"

int main() {
  int mx, my;
  grafica();
  setfillstyle(1, 0);
  init_land();
  while (mousedpremuto() == 0) {
    coordmouse(mx, my);
    move_land(mx, my);
    bar(10, 10, 310, 190);
    m_putpixel(mx, my, 40);
    draw_land();
  }
  closegraph();
  return 0;
}
