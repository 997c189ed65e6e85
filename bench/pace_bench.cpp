// The demo at a period PC's speed. In a window (on the display that DISPLAY names, a virtual
// one under scripts/bench), the frames it shows a second over five seconds, set against what
// the speed's model gives: the machine time of one of its frames at that speed, taken on the
// virtual clock. And the share of a core the program's thread takes, its waits included: the
// machine sleeps while it is ahead of the real clock instead of spinning (the window's own
// thread, which draws each new picture, is the window benchmark's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "cpu_time.h"
#include "demo_frame_body.h"
#include "machine_setup.h"
#include "window.h"

namespace {

constexpr double kRunSeconds = 5;

// The demo's start, then frames as its loop runs them, until `until` says to stop; the
// number of frames.
template <typename Until>
long run_demo(pc::Machine& m, const char* speed, Until until) {
  m.set_speed(speed);
  m.mouse.host_move(mode13_bench::kPointerX * 2, mode13_bench::kPointerY);
  mode13_bench::start_demo();
  long frames = 0;
  int mx = 0, my = 0;
  while (!until(frames) && mode13_bench::demo_frame(mx, my)) ++frames;
  return frames;
}

// The machine time of one of the demo's frames at `speed`, on the virtual clock.
double model_frame_ns(const char* speed) {
  pc::Machine& m = mode13_bench::boot_with_graphics();
  std::int64_t start = 0;
  constexpr long kFrames = 200;
  run_demo(m, speed, [&](long frames) {
    if (frames == 10) start = m.clock.now();  // past the start's own work
    return frames == 10 + kFrames;
  });
  return static_cast<double>(m.clock.now() - start) / kFrames;
}

void DemoAtSpeedInAWindow(benchmark::State& state, const char* speed) {
  std::string error;
  pc::Host* window = mode13_bench::the_window(error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  const double model_fps = 1e9 / model_frame_ns(speed);
  double frames = 0, seconds = 0, cpu = 0;
  for (auto _ : state) {
    pc::Machine& m =
        mode13_bench::boot_with_graphics(std::make_unique<mode13_bench::LentWindow>(*window));
    const double cpu_before = mode13_bench::thread_cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    frames += static_cast<double>(run_demo(m, speed, [&](long) {
      return std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(kRunSeconds);
    }));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    seconds += took.count();
    cpu += mode13_bench::thread_cpu_seconds() - cpu_before;
    state.SetIterationTime(took.count());
  }
  state.counters["frames_per_second"] = frames / seconds;
  state.counters["model_frames_per_second"] = model_fps;
  state.counters["core_share"] = cpu / seconds;
}
BENCHMARK_CAPTURE(DemoAtSpeedInAWindow, 386, "386")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(DemoAtSpeedInAWindow, 486, "486")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(DemoAtSpeedInAWindow, pentium, "pentium")->Iterations(1)->UseManualTime();

}  // namespace
