// The demo's frame in WebAssembly, timed under node as bench/demo_frame.cpp times it
// natively: the same loop body on a machine on virtual time (the headless host needs libpng
// and giflib, which the web build lacks, so a host of its own that shows nothing). Prints
// the median time of a frame over interleaved repeats, for the benchmarks to read:
//
//   demo_frame_ns 1234.5
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "demo_frame_body.h"
#include "pc/machine.h"
#include "pc/runtime/graphics.h"

namespace {

// A host on virtual time that shows nothing and takes no input.
class VirtualTimeHost : public pc::Host {
 public:
  bool virtual_time() const override { return true; }
  void scan_out(std::int64_t, const pc::Frame&, std::vector<pc::InputEvent>&) override {}
  void tone(std::int64_t, unsigned) override {}
};

int detect_mode_0() {
  return 0;
}

constexpr int kWarmUpFrames = 100000;  // for the engine to compile the loop at its best
constexpr int kFramesPerRepeat = 20000;
constexpr int kRepeats = 15;

}  // namespace

int main() {
  pc::Machine& m = pc::boot(std::make_unique<VirtualTimeHost>());
  installuserdriver("SVGA256", detect_mode_0);
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "/");  // the driver file is in the program's file system
  if (graphresult() != grOk) {
    std::fprintf(stderr, "demo-frame-page: the graphics library does not open\n");
    return 1;
  }
  m.mouse.host_move(mode13_bench::kPointerX * 2, mode13_bench::kPointerY);
  mode13_bench::start_demo();
  int mx = 0, my = 0;
  for (int i = 0; i < kWarmUpFrames; ++i) mode13_bench::demo_frame(mx, my);
  std::vector<double> frame_ns;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRepeat; ++i) {
      if (!mode13_bench::demo_frame(mx, my)) {
        std::fprintf(stderr, "demo-frame-page: the right button is down\n");
        return 1;
      }
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    frame_ns.push_back(took.count() / kFramesPerRepeat);
  }
  std::nth_element(frame_ns.begin(), frame_ns.begin() + kRepeats / 2, frame_ns.end());
  std::printf("demo_frame_ns %.1f\n", frame_ns[kRepeats / 2]);
  return 0;
}
