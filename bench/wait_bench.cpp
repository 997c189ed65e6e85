// The share of a core that the machine's waits take: delay(1000), and waiting for a key
// that is struck a second later. Runs on a host with the real clock that shows nothing,
// so only the stand-in's own waiting is measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "best_of.h"
#include "cpu_time.h"
#include "machine_setup.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"

namespace {

constexpr std::int64_t kKeyAfterNs = 1'000'000'000;

// Runs `wait` on a fresh machine and reports the wall time and the core's share it used.
template <typename Wait>
void measure_wait(benchmark::State& state, std::int64_t key_at_ns, Wait wait) {
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    pc::boot(std::make_unique<mode13_bench::RealClockHost>(key_at_ns));
    const double cpu_before = mode13_bench::process_cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    const bool ended_well = wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    cpu += mode13_bench::process_cpu_seconds() - cpu_before;
    wall += took.count();
    state.SetIterationTime(took.count());
    if (!ended_well) state.SkipWithError("the wait did not end as it should");
  }
  state.counters["core_share"] = cpu / wall;
}

void Delay1000(benchmark::State& state) {
  measure_wait(state, mode13_bench::RealClockHost::kNoKey, [] {
    delay(1000);
    return true;
  });
}
BENCHMARK(Delay1000)->Apply([](auto* b) { mode13_bench::three_timed_runs(b); });

void WaitForKey(benchmark::State& state) {
  measure_wait(state, kKeyAfterNs, [] {
    Registers regs;
    regs.ax.x = 0x0000;  // INT 16h AH=00h: wait for a key and take it
    intr(0x16, regs);
    return regs.ax.l() == 'a';
  });
}
BENCHMARK(WaitForKey)->Apply([](auto* b) { mode13_bench::three_timed_runs(b); });

}  // namespace
