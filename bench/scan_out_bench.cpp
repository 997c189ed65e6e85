// One scan-out: the frame buffer captured and made into 32-bit pixels through the DAC
// colours, against a plain copy of as many bytes as the pixels take.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "best_of.h"
#include "machine_setup.h"
#include "pc/hardware/memory.h"
#include "pc/host/picture.h"

namespace {

void ScanOut(benchmark::State& state) {
  pc::Machine& m = mode13_bench::boot_with_graphics();
  for (int i = 0; i < 64000; ++i) pc::vga_window()[i] = static_cast<std::uint8_t>(i * 7);
  pc::Picture picture;
  for (auto _ : state) {
    pc::render_frame(m.capture_frame(), picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ScanOut)->Apply([](auto* b) { mode13_bench::best_of(b, 7); });

void Memcpy256000(benchmark::State& state) {
  std::vector<std::uint8_t> from(256000, 7), to(256000);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy256000)->Apply([](auto* b) { mode13_bench::best_of(b, 7); });

}  // namespace
