// The built demo, run as a user runs it: headless from a script, and without its driver.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/machine_fixture.h"

namespace {

using mode13_test::read_file;
using mode13_test::run_program;
using mode13_test::TempFolder;
using mode13_test::write_file;

// Starts the built demo as a separate process and checks its status, its two output streams and
// the screenshot it writes. GoogleTest makes a new fixture object for each test, so each begins
// with its own temporary folder holding the driver. A test then adds a script, or takes the driver
// away, before it calls run_program on that folder.
class Program : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(MODE13_DRIVER_FILE, folder_ / "SVGA256.BGI"); }
  TempFolder folder_;
};

TEST_F(Program, RunsHeadlessFromAScriptAndEndsOnTheRightButton) {
  write_file(folder_ / "run.txt",
             "0 move 160 60\n"
             "500 screenshot screen.png\n"
             "600 press right\n");
  const auto result =
      run_program(REPELLED_LINE, {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"}, folder_.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  const std::string png = read_file(folder_ / "screen.png");
  // Asserted before the substr below, which would throw on an empty string. The PNG signature
  // alone takes 8 bytes, so a picture must be longer.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(Program, TheSameScriptGivesTheSameScreenEveryRun) {
  write_file(folder_ / "run.txt",
             "0 move 100 120\n"
             "300 move 200 80\n"
             "700 screenshot screen.png\n"
             "710 press right\n");
  std::string first;
  // Both runs use the same folder and file name, so the first picture is kept in memory before the
  // second run; the two must then match byte for byte.
  for (int run = 0; run < 2; ++run) {
    const auto result = run_program(
        REPELLED_LINE, {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"}, folder_.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string png = read_file(folder_ / "screen.png");
    if (run == 0)
      first = png;
    else
      EXPECT_EQ(png, first);
  }
}

// Without a script no input will come, and the run ends when the program does: here at
// once, on the library's message, the machine's lines saying why on standard error.
TEST_F(Program, WithoutItsDriverFileItStopsWithTheLibrarysMessage) {
  std::filesystem::remove(folder_ / "SVGA256.BGI");
  const auto result = run_program(REPELLED_LINE, {"MODE13_HOST=headless"}, folder_.path());
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.out, "\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n");
  // The expected text holds the canonical path, so symbolic links in the temporary folder's path
  // are resolved before the comparison.
  EXPECT_EQ(result.err,
            "mode13: no input will come: the headless host has no script (set MODE13_SCRIPT to "
            "give one)\n"
            "mode13: SVGA256.BGI was not found in the current folder (" +
                std::filesystem::canonical(folder_.path()).string() +
                "); the graphics library reads its driver from the folder the program is "
                "started in\n");
}

// The script's first line is valid and its second is not, so the 2 in the message shows that lines
// count from 1.
TEST_F(Program, ABadScriptStopsItWithOneLineNamingTheLine) {
  write_file(folder_ / "bad.txt", "0 move 1 2\n10 jump\n");
  const auto result =
      run_program(REPELLED_LINE, {"MODE13_HOST=headless", "MODE13_SCRIPT=bad.txt"}, folder_.path());
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err,
            "mode13: the headless host cannot start: bad.txt:2: unknown command 'jump'\n");
}

// No script is set either, yet the whole of standard error is compared, so a further message
// beside the setting's line would fail the test.
TEST_F(Program, AnUnknownSettingValueIsNamedWithTheValuesItTakes) {
  const auto result = run_program(REPELLED_LINE, {"MODE13_HOST=vga"}, folder_.path());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "mode13: MODE13_HOST=vga is not a value it takes; it takes sdl, headless\n");
}

}  // namespace
