// The built demo, run as a user runs it: headless for a fixed number of frames from a
// script, measured from outside the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "best_of.h"
#include "pc/hardware/clock.h"
#include "pc/machine.h"
#include "program_run.h"

namespace {

using mode13_bench::ProgramRun;
using mode13_bench::run_program;
using mode13_bench::TempFolder;

// The script ends the demo with the right button at this time of the machine's clock.
constexpr std::int64_t kRunMs = 1500;
// The demo's frame makes three entry points (the button test, the pointer read and bar),
// each of which takes a step of the headless machine's clock.
constexpr std::int64_t kEntriesPerFrame = 3;

// The press takes effect at the first scan-out at or after its time, and the loop sees it
// at the next button test.
std::int64_t frames_in_run(std::int64_t run_ms) {
  const std::int64_t period = pc::Machine::kScanOutPeriodNs;
  const std::int64_t scan_out = (run_ms * 1'000'000 + period - 1) / period * period;
  return scan_out / (pc::Clock::kEntryStepNs * kEntriesPerFrame);
}

// A folder with the driver file, as the program looks for it in its current folder.
class DemoFolder : public TempFolder {
 public:
  DemoFolder() { std::filesystem::copy_file(MODE13_DRIVER_FILE, *this / "SVGA256.BGI"); }
};

ProgramRun run_headless(const DemoFolder& folder, const std::string& script) {
  mode13_bench::write_file(folder / "run.txt", script);
  return run_program(REPELLED_LINE, {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"},
                     folder.path());
}

void HeadlessDemoRun(benchmark::State& state) {
  DemoFolder folder;
  const std::string run_script = "0 move 160 60\n" + std::to_string(kRunMs) + " press right\n";
  const double frames = static_cast<double>(frames_in_run(kRunMs));
  double peak_rss_kib = 0;
  for (auto _ : state) {
    // Start-up and exit alone, taken off the run's time: the button is down before the
    // first frame.
    const ProgramRun empty = run_headless(folder, "0 press right\n");
    const ProgramRun run = run_headless(folder, run_script);
    if (run.status != 0 || empty.status != 0) {
      state.SkipWithError("the demo did not end with status 0");
      return;
    }
    state.SetIterationTime(run.wall_seconds - empty.wall_seconds);
    state.counters["frames_per_second"] = frames / (run.wall_seconds - empty.wall_seconds);
    peak_rss_kib = std::max(peak_rss_kib, run.peak_rss_kib);
  }
  state.counters["frames"] = frames;
  state.counters["peak_rss_mib"] = peak_rss_kib / 1024;
}
BENCHMARK(HeadlessDemoRun)->Apply([](auto* b) { mode13_bench::three_timed_runs(b); });

}  // namespace
