// The demo run at a period PC's speed from a script: it runs as many frames as that PC gave
// it in the time the script lets it run, at the rate the README states, and ends with the
// heights those frames give (the model of its row, run here).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graph.h"
#include "land.h"
#include "lowlevel.h"
#include "mouse.h"
#include "support/machine_fixture.h"

int repelled_line_main();

namespace {

using mode13_test::boot_headless;
using mode13_test::TempFolder;

struct Speed {
  const char* name;
  double stated_frames_per_second;  // as the README's table of speeds gives it
};

const Speed kSpeeds[] = {{"386", 41.6}, {"486", 276.5}, {"pentium", 690.4}};

constexpr int kPointerX = 160, kPointerY = 60;
constexpr std::int64_t kPressAtMs = 2000;

// A fresh machine at `speed` with the demo's start done: the graphics library open, the fill
// set, the row at 100.
pc::Machine& start_demo_at(const char* speed, TempFolder& folder) {
  boot_headless();
  pc::Machine& m = pc::machine();
  EXPECT_TRUE(m.set_speed(speed));
  mode13_test::run_with_driver_in(folder, [] { grafica(); });
  setfillstyle(1, 0);
  init_land();
  return m;
}

// One frame as the demo's loop runs it, the pointer where the script puts it.
void frame() {
  int mx = 0, my = 0;
  mousedpremuto();
  coordmouse(mx, my);
  move_land(mx, my);
  bar(10, 10, 310, 190);
  m_putpixel(mx, my, 40);
  draw_land();
}

class PacedDemo : public ::testing::TestWithParam<Speed> {};

TEST_P(PacedDemo, RunsTheFramesThatPcGaveItAndEndsWithTheirHeights) {
  const Speed& speed = GetParam();
  TempFolder folder;

  // The model: the machine time of a frame at this speed, and of the start before the loop.
  pc::Machine& model = start_demo_at(speed.name, folder);
  model.mouse.place(kPointerX * 2, kPointerY);
  model.catch_up();
  const std::int64_t loop_starts = model.clock.now();
  for (int i = 0; i < 20; ++i) frame();
  model.catch_up();
  const double frame_ns = static_cast<double>(model.clock.now() - loop_starts) / 20;
  EXPECT_NEAR(1e9 / frame_ns, speed.stated_frames_per_second,
              speed.stated_frames_per_second * 0.005)
      << "the rate the README states for the " << speed.name;

  // The run: the demo's own main, from a script that ends it after two seconds.
  boot_headless("0 move " + std::to_string(kPointerX) + " " + std::to_string(kPointerY) + "\n" +
                std::to_string(kPressAtMs) + " press right\n");
  pc::Machine& run = pc::machine();
  ASSERT_TRUE(run.set_speed(speed.name));
  mode13_test::run_with_driver_in(folder, [] { repelled_line_main(); });
  const double ran_ns = static_cast<double>(run.clock.now() - loop_starts);
  const long frames = std::lround(ran_ns / frame_ns);
  // The press shows at the first scan-out after it, and the frame under way finishes.
  const double expected = (kPressAtMs * 1e6 - static_cast<double>(loop_starts)) / frame_ns;
  const double scan_out_frames = pc::Machine::kScanOutPeriodNs / frame_ns;
  EXPECT_GE(frames, std::floor(expected)) << speed.name;
  EXPECT_LE(frames, std::ceil(expected + scan_out_frames + 1)) << speed.name;

  // The heights are the model's after that many frames.
  double ran[max_P];
  std::copy(land, land + max_P, ran);
  init_land();
  for (long i = 0; i < frames; ++i) move_land(kPointerX, kPointerY);
  for (int k = 0; k < max_P; ++k)
    ASSERT_EQ(ran[k], land[k]) << "point " << k << " after " << frames << " frames at the "
                               << speed.name;
}

INSTANTIATE_TEST_SUITE_P(Speeds, PacedDemo, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
