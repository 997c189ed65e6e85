// The demo's frame loop, run as its main through the machine, and as the built program.
#include <gtest/gtest.h>

#include <filesystem>

#include "land.h"
#include "pc/hardware/memory.h"
#include "support/machine_fixture.h"

int repelled_line_main();

namespace {

using mode13_test::boot_headless;
using mode13_test::TempFolder;

// Runs main in a folder holding the driver file, with the input of `script`.
class MainLoop : public ::testing::Test {
 protected:
  void run(const std::string& script) {
    pc::HeadlessHost& host = boot_headless(script);
    host_ = &host;
    mode13_test::run_with_driver_in(folder_, [] { repelled_line_main(); });
  }
  TempFolder folder_;
  pc::HeadlessHost* host_ = nullptr;
};

TEST_F(MainLoop, RightButtonAtTheStartDrawsNoFrameAndClosesGraphics) {
  // A mode-13h screen that is still cleared shows that no frame was drawn; the screen
  // is read through the video memory left behind when the text mode comes back.
  pc::vga_window()[5000] = 77;
  run("0 press right\n");
  EXPECT_EQ(pc::machine().video.mode, 0x03) << "closegraph restored the text mode";
  EXPECT_FALSE(pc::machine().graphics.open);
  EXPECT_EQ(mode13_test::count_pixels(0), 64000) << "no bar, no pointer, no points";
  for (double h : land) EXPECT_EQ(h, 100.0);
}

TEST_F(MainLoop, LeftAndRightTogetherDoNotEndTheLoop) {
  run("0 move 160 60\n"
      "0 press left\n"
      "0 press right\n"
      "50 release left\n");
  EXPECT_EQ(pc::machine().video.mode, 0x03);
  EXPECT_GT(land[55], 100.0) << "frames ran while both buttons were down";
}

TEST_F(MainLoop, FramesClearTheAreaAndPlotPointerAndPoints) {
  pc::HeadlessHost* host = nullptr;
  run("0 move 160 60\n"
      "20 move 5 5\n"
      "40 move 300 195\n"
      "60 move 150 100\n"
      "80 press right\n");
  host = host_;
  ASSERT_NE(host, nullptr);
  // The last frame stays in memory after the text mode: mode 3 does not touch A000h.
  EXPECT_EQ(mode13_test::pixel(5, 5), 40) << "trail outside the working area";
  EXPECT_EQ(mode13_test::pixel(300, 195), 40) << "trail below the working area";
  EXPECT_EQ(mode13_test::pixel(160, 60), 0) << "erased by the next frame's bar";
  EXPECT_EQ(mode13_test::count_pixels(30), 110);
  for (int k = 0; k < max_P; ++k) {
    EXPECT_GE(land[k], 10.0);
    EXPECT_LE(land[k], 190.0);
  }
}

TEST_F(MainLoop, APointOverThePointerShowsThePointsColour) {
  // The pointer on point 0 sends it to 190; then the pointer follows it there, and the
  // point, drawn after the pointer, covers the pointer's pixel.
  run("0 move 50 100\n"
      "20 move 50 190\n"
      "40 press right\n");
  EXPECT_EQ(land[0], 190.0);
  EXPECT_EQ(mode13_test::pixel(50, 190), 30);
  EXPECT_EQ(mode13_test::pixel(50, 100), 0);
}

}  // namespace
