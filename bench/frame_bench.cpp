// One frame of the demo through the toolkit and the stand-in, against the same work written
// bare on a byte array.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "best_of.h"
#include "demo_frame.h"
#include "land.h"
#include "machine_setup.h"

namespace {

void DemoFrame(benchmark::State& state) {
  mode13_bench::run_demo_frames(state, nullptr);
}
// The frame figures read the median of interleaved repeats.
constexpr int kFrameRepeats = 11;

BENCHMARK(DemoFrame)->Apply([](auto* b) { mode13_bench::median_of(b, kFrameRepeats); });

// The same on the real clock, as in a window: each entry point then looks at the clock.
void DemoFrameOnTheRealClock(benchmark::State& state) {
  mode13_bench::run_demo_frames(state, std::make_unique<mode13_bench::RealClockHost>());
}
BENCHMARK(DemoFrameOnTheRealClock)->Apply([](auto* b) { mode13_bench::best_of(b, 7); });

// The drawing of a bare frame: the working area's rows cleared through the C library's
// memset, the pointer pixel, and one store a point at its height's row.
template <typename Heights>
void draw_bare_frame(std::array<std::uint8_t, 65536>& screen, std::size_t row_width, int mx, int my,
                     const Heights& heights) {
  for (int y = 10; y <= 190; ++y) std::memset(&screen[y * 320 + 10], 0, row_width);
  screen[my * 320 + mx] = 40;
  for (int k = 0; k < 110; ++k) screen[static_cast<int>(heights[k]) * 320 + 2 * k + 50] = 30;
}

// The same frame as a program would write it with no machine in between: heights in
// single precision, the rows cleared through the C library's memset, one store a point.
void BareFrame(benchmark::State& state) {
  static std::array<std::uint8_t, 65536> screen{};
  std::array<float, 110> land;
  land.fill(100.0f);
  int mx = mode13_bench::kPointerX, my = mode13_bench::kPointerY;
  // Kept out of the compiler's sight, so that the row fills stay calls of memset rather
  // than inlined string stores (slower for rows of this length).
  std::size_t row_width = 301;
  benchmark::DoNotOptimize(row_width);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mx);
    benchmark::DoNotOptimize(my);
    for (int k = 0; k < 110; ++k) {
      const float dx = static_cast<float>(mx - (2 * k + 50));
      const float dy = static_cast<float>(my) - land[k];
      const float d = std::sqrt(dx * dx + dy * dy);
      const float push = 5.0f / (d * d);
      land[k] += static_cast<float>(my) > land[k] ? -push : push;
      if (!(land[k] >= 10.0f)) land[k] = 10.0f;
      if (land[k] > 190.0f) land[k] = 190.0f;
    }
    draw_bare_frame(screen, row_width, mx, my, land);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BareFrame)->Apply([](auto* b) { mode13_bench::median_of(b, kFrameRepeats); });

// The bare frame again, but with the demo's own arithmetic (move_land, in the FPU's
// extended type): set against DemoFrame, what is left is the stand-in's own share.
void BareFrameWithTheDemosArithmetic(benchmark::State& state) {
  static std::array<std::uint8_t, 65536> screen{};
  init_land();
  int mx = mode13_bench::kPointerX, my = mode13_bench::kPointerY;
  std::size_t row_width = 301;
  benchmark::DoNotOptimize(row_width);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mx);
    benchmark::DoNotOptimize(my);
    move_land(mx, my);
    draw_bare_frame(screen, row_width, mx, my, land);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BareFrameWithTheDemosArithmetic)->Apply([](auto* b) {
  mode13_bench::median_of(b, kFrameRepeats);
});

}  // namespace
