// The graphics library's fills over the whole screen, against memset of the screen.
#include <benchmark/benchmark.h>

#include <cstring>

#include "best_of.h"
#include "machine_setup.h"
#include "pc/hardware/memory.h"
#include "pc/runtime/graphics.h"

namespace {

void BarWholeScreen(benchmark::State& state) {
  mode13_bench::boot_with_graphics();
  int color = 0;
  for (auto _ : state) {
    // Adding one before cutting to a byte gives 1, 2 up to 255, then 0, so each bar changes the
    // colour of every pixel.
    setfillstyle(SOLID_FILL, ++color & 0xFF);
    // Both corners are included: 320 × 200 pixels, the 64000 bytes that Memset64000 writes.
    bar(0, 0, 319, 199);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BarWholeScreen)->Apply([](auto* b) { mode13_bench::best_of(b, 7); });

void Memset64000(benchmark::State& state) {
  mode13_bench::boot_with_graphics();
  int color = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(++color);
    std::memset(pc::vga_window(), color & 0xFF, 64000);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memset64000)->Apply([](auto* b) { mode13_bench::best_of(b, 7); });

}  // namespace
