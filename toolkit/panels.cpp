// barra, tasto and emblema: a framed panel, a bevelled button and the round emblem, each a
// fixed sequence of graphics library calls. They set the colour and fill style they need
// and leave them so. Coordinates are 16-bit as on the original machine, so each offset
// from a corner wraps as it did there.
#include <cstdint>

#include "graph.h"

namespace {

// base + offset as a 16-bit int computes it.
int at(int base, int offset) {
  // In unsigned arithmetic, so that no int beyond 16 bits overflows on the way.
  return static_cast<std::int16_t>(static_cast<unsigned>(base) + static_cast<unsigned>(offset));
}

}  // namespace

void barra(int x1, int y1, int x2, int y2) {
  setfillstyle(SOLID_FILL, 0);
  bar(x1, y1, x2, y2);
  // The frame, lighter towards the inside.
  setcolor(10);
  rectangle(x1, y1, x2, y2);
  setcolor(15);
  rectangle(at(x1, 1), at(y1, 1), at(x2, -1), at(y2, -1));
  setcolor(20);
  rectangle(at(x1, 2), at(y1, 2), at(x2, -2), at(y2, -2));
}

void tasto(int x0, int y0, int x1, int y1, const char* titolo) {
  if (y1 == 0) y1 = at(y0, 14);  // the default: 15 rows high
  setcolor(60);
  rectangle(x0, y0, x1, y1);
  // Bottom and right first, so the top and left sides win the corners they share.
  setcolor(11);
  line(at(x1, -1), at(y1, -1), at(x1, -1), at(y0, 1));
  line(at(x1, -1), at(y1, -1), at(x0, 1), at(y1, -1));
  setcolor(13);
  line(at(x1, -2), at(y1, -2), at(x1, -2), at(y0, 2));
  line(at(x1, -2), at(y1, -2), at(x0, 2), at(y1, -2));
  setcolor(21);
  line(at(x0, 1), at(y0, 1), at(x1, -1), at(y0, 1));
  line(at(x0, 1), at(y0, 1), at(x0, 1), at(y1, -1));
  setcolor(19);
  line(at(x0, 2), at(y0, 2), at(x1, -2), at(y0, 2));
  line(at(x0, 2), at(y0, 2), at(x0, 2), at(y1, -2));
  setfillstyle(SOLID_FILL, 16);
  bar(at(x0, 3), at(y0, 3), at(x1, -3), at(y1, -3));
  setcolor(60);
  outtextxy(at(x0, 4), at(y0, 4), titolo);
}

void emblema(int x, int y) {
  if (x == 0 && y == 0) {  // the bottom right corner of a 640x480 screen
    x = 640;
    y = 450;
  }
  const int cx = at(x, -17), cy = at(y, 17);
  // Outer rim 8, inner rim 7, black inside.
  setfillstyle(SOLID_FILL, 8);
  setcolor(8);
  pieslice(cx, cy, 0, 360, 12);
  setfillstyle(SOLID_FILL, 7);
  setcolor(7);
  pieslice(cx, cy, 0, 360, 11);
  setfillstyle(SOLID_FILL, 0);
  setcolor(0);
  pieslice(cx, cy, 0, 360, 10);
  // Two slanted bands: the lines close them, the fills colour them.
  setcolor(8);
  line(at(x, -27), at(y, 22), at(x, -17), at(y, 12));
  line(at(x, -20), at(y, 22), at(x, -10), at(y, 12));
  line(at(x, -17), at(y, 12), at(x, -17), at(y, 19));
  line(at(x, -20), at(y, 22), at(x, -20), at(y, 15));
  line(at(x, -10), at(y, 12), at(x, -10), at(y, 22));
  line(at(x, -13), at(y, 15), at(x, -13), at(y, 22));
  line(at(x, -13), at(y, 22), at(x, -10), at(y, 22));
  setfillstyle(SOLID_FILL, 7);
  floodfill(at(x, -18), at(y, 14), 8);
  floodfill(at(x, -11), at(y, 14), 8);
}
