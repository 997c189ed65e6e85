// The demo's frame as its main loop runs it, for the benchmarks of the frame natively and
// in WebAssembly under node: the same calls in the same order.
#pragma once

#include "graph.h"
#include "land.h"
#include "lowlevel.h"
#include "mouse.h"

namespace mode13_bench {

// The pointer stays here throughout, as the demo sees it when nobody moves the mouse.
constexpr int kPointerX = 160;
constexpr int kPointerY = 60;

// What the demo does before its loop, once the graphics library is open.
inline void start_demo() {
  setfillstyle(1, 0);
  init_land();
}

// One pass of the demo's loop; false, doing nothing, when the right button ends it.
inline bool demo_frame(int& mx, int& my) {
  if (mousedpremuto() != 0) return false;
  coordmouse(mx, my);
  move_land(mx, my);
  bar(10, 10, 310, 190);
  m_putpixel(mx, my, 40);
  draw_land();
  return true;
}

}  // namespace mode13_bench
