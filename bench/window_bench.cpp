// The demo's frame in a window, on the display that DISPLAY names (a virtual one under
// scripts/bench): the window host shows the screen from its own thread, 70 times a second,
// or as often as the display's refresh lets it.
// And what a wait costs the whole process there, the window's own thread included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "best_of.h"
#include "cpu_time.h"
#include "demo_frame.h"
#include "machine_setup.h"
#include "pc/runtime/dos.h"
#include "window.h"

namespace {

void DemoFrameInAWindow(benchmark::State& state) {
  std::string error;
  pc::Host* window = mode13_bench::the_window(error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto lent = std::make_unique<mode13_bench::LentWindow>(*window);
  const mode13_bench::LentWindow& counted = *lent;
  const std::int64_t presents_before = window->pictures_shown();
  const auto start = std::chrono::steady_clock::now();
  mode13_bench::run_demo_frames(state, std::move(lent));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // Rates over all repetitions so far, so that a short repetition's first and last frame
  // weigh little. The machine that holds the lent window lives on until the next one boots.
  static double seconds = 0, scan_outs = 0, presents = 0;
  seconds += took.count();
  scan_outs += static_cast<double>(counted.scan_outs());
  presents += static_cast<double>(window->pictures_shown() - presents_before);
  state.counters["scan_outs_per_second"] = scan_outs / seconds;
  state.counters["presents_per_second"] = presents / seconds;
}
// Repetitions as long as the headless frame's, to be set against it.
BENCHMARK(DemoFrameInAWindow)->Iterations(200'000)->Apply([](auto* b) {
  mode13_bench::best_of(b, 10);
});

// The most pictures the window puts before a person in a second, with new frames coming
// faster than a display shows them: the display's refresh, where the driver syncs to it.
void WindowPresentRate(benchmark::State& state) {
  std::string error;
  pc::Host* window = mode13_bench::the_window(error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  pc::Frame frame;
  frame.mode = 0x13;
  frame.geometry = {pc::ScreenGeometry::Kind::graphics, 320, 200, 1, 1};
  std::vector<pc::InputEvent> input;
  double presents = 0, seconds = 0;
  for (auto _ : state) {
    const std::int64_t before = window->pictures_shown();
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> took{};
    for (std::uint8_t shade = 0; took.count() < 1; ++shade) {
      frame.video[0] = shade;  // a new picture each time, 250 a second
      window->scan_out(0, frame, input);
      input.clear();
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      took = std::chrono::steady_clock::now() - start;
    }
    presents += static_cast<double>(window->pictures_shown() - before);
    seconds += took.count();
  }
  state.counters["presents_per_second"] = presents / seconds;
}
BENCHMARK(WindowPresentRate)->Iterations(2)->Unit(benchmark::kMillisecond);

void Delay1000InAWindow(benchmark::State& state) {
  std::string error;
  pc::Host* window = mode13_bench::the_window(error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    mode13_bench::boot_with_graphics(std::make_unique<mode13_bench::LentWindow>(*window));
    const double cpu_before = mode13_bench::process_cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    delay(1000);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    cpu += mode13_bench::process_cpu_seconds() - cpu_before;
    wall += took.count();
    state.SetIterationTime(took.count());
  }
  state.counters["core_share"] = cpu / wall;
}
BENCHMARK(Delay1000InAWindow)->Apply([](auto* b) { mode13_bench::three_timed_runs(b); });

}  // namespace
