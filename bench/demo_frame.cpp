#include "demo_frame.h"

#include "graph.h"
#include "land.h"
#include "lowlevel.h"
#include "machine_setup.h"
#include "mouse.h"

namespace mode13_bench {

void run_demo_frames(benchmark::State& state, std::unique_ptr<pc::Host> host) {
  pc::Machine& m = boot_with_graphics(std::move(host));
  m.mouse.host_move(kPointerX * 2, kPointerY);
  setfillstyle(1, 0);
  init_land();
  int mx = 0, my = 0;
  for (auto _ : state) {
    if (mousedpremuto() != 0) {
      state.SkipWithError("the right button is down");
      break;
    }
    coordmouse(mx, my);
    move_land(mx, my);
    bar(10, 10, 310, 190);
    m_putpixel(mx, my, 40);
    draw_land();
  }
}

}  // namespace mode13_bench
