// floodfill of the whole empty screen, against memset of the screen (Memset64000, with
// the other fills).
#include <benchmark/benchmark.h>

#include <cstring>

#include "best_of.h"
#include "machine_setup.h"
#include "pc/hardware/memory.h"
#include "pc/runtime/graphics.h"

namespace {

void FloodfillWholeScreen(benchmark::State& state) {
  mode13_bench::boot_with_graphics();
  for (auto _ : state) {
    state.PauseTiming();
    std::memset(pc::vga_window(), 0, 64000);
    setfillstyle(SOLID_FILL, 5);
    state.ResumeTiming();
    floodfill(160, 100, 15);
    benchmark::ClobberMemory();
  }
  for (int i = 0; i < 64000; ++i) {
    if (pc::vga_window()[i] != 5) {
      state.SkipWithError("floodfill left part of the empty screen unfilled");
      return;
    }
  }
}
BENCHMARK(FloodfillWholeScreen)->Apply([](auto* b) { mode13_bench::best_of(b, 7); });

}  // namespace
