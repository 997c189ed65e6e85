// The demo's frame in a window, on the display that DISPLAY names (a virtual one under
// scripts/bench): the window host shows the screen from its own thread, 70 times a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demo_frame.h"
#include "pc/settings.h"
#include "present_counter.h"

namespace {

// One window for the whole run, lent to each machine in turn: SDL does not open cleanly
// again in a process once it has been shut down.
class LentWindow : public pc::Host {
 public:
  explicit LentWindow(pc::Host& window) : window_(window) {}
  bool virtual_time() const override { return window_.virtual_time(); }
  void scan_out(std::int64_t now_ns, const pc::Frame& frame,
                std::vector<pc::InputEvent>& input) override {
    ++scan_outs_;
    window_.scan_out(now_ns, frame, input);
  }
  std::int64_t scan_outs() const { return scan_outs_; }
  void tone(std::int64_t now_ns, unsigned hertz) override { window_.tone(now_ns, hertz); }

 private:
  pc::Host& window_;
  std::int64_t scan_outs_ = 0;
};

// The window, opened at the first call; null with `error` set when it cannot open.
pc::Host* the_window(std::string& error) {
  static std::string open_error;
  static const std::unique_ptr<pc::Host> window = pc::make_host("sdl", pc::Settings{}, open_error);
  error = open_error;
  return window.get();
}

void DemoFrameInAWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: set DISPLAY, for instance to a virtual one");
    return;
  }
  std::string error;
  pc::Host* window = the_window(error);
  if (!window) {
    state.SkipWithError(("the window does not open: " + error).c_str());
    return;
  }
  auto lent = std::make_unique<LentWindow>(*window);
  const LentWindow& counted = *lent;
  const std::int64_t presents_before = mode13_bench::presents();
  const auto start = std::chrono::steady_clock::now();
  mode13_bench::run_demo_frames(state, std::move(lent));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // The machine that holds the lent window lives on until the next one boots.
  state.counters["scan_outs_per_second"] = static_cast<double>(counted.scan_outs()) / took.count();
  state.counters["presents_per_second"] =
      static_cast<double>(mode13_bench::presents() - presents_before) / took.count();
}
// About two seconds of frames each, so that the count of presents is a steady rate.
BENCHMARK(DemoFrameInAWindow)->Iterations(600'000)->Repetitions(3)->DisplayAggregatesOnly();

}  // namespace
