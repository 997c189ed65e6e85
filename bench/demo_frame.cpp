/*
 * Boots the machine, places the pointer and runs the demo's start-up once before the timed loop,
 * which a pressed right button ends early.
 */
#include "demo_frame.h"

#include "demo_frame_body.h"
#include "machine_setup.h"

namespace mode13_bench {

void run_demo_frames(benchmark::State& state, std::unique_ptr<pc::Host> host) {
  pc::Machine& m = boot_with_graphics(std::move(host));
  m.mouse.host_move(kPointerX * 2, kPointerY);
  start_demo();
  int mx = 0, my = 0;
  for (auto _ : state) {
    if (!demo_frame(mx, my)) {
      state.SkipWithError("the right button is down");
      break;
    }
  }
}

}  // namespace mode13_bench
