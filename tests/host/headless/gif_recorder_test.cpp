// Recording a headless run as an animated GIF.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>

#include "pc/hardware/memory.h"
#include "pc/host/headless/gif_recorder.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/gif_reading.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::read_file;
using mode13_test::read_gif;
using mode13_test::ReadBack;
using mode13_test::TempFolder;
using mode13_test::write_file;

void set_mode_13h() {
  Registers regs;
  regs.ax.x = 0x0013;
  intr(0x10, regs);
}

TEST(GifRecorder, OneFrameForEachLastingChangeWithItsDelayAndItsOwnColours) {
  TempFolder folder;
  const std::string path = folder / "run.gif";
  {
    pc::HeadlessHost& host = mode13_test::boot_headless();
    std::string error;
    ASSERT_TRUE(pc::attach_gif_recorder(host, path, error)) << error;
    set_mode_13h();
    delay(100);
    pc::vga_window()[0] = 40;  // a red pixel, kept for 200 ms
    delay(200);
    pc::vga_window()[1] = 30;
    pc::vga_window()[0] = 0;
    for (int i = 0; i < 3; ++i) {  // three changes too brief to keep: merged into one
      pc::vga_window()[2] = static_cast<std::uint8_t>(i + 1);
      delay(5);
    }
    delay(300);
    pc::machine().shut_down();
  }
  const ReadBack gif = read_gif(path);
  ASSERT_TRUE(gif.whole) << gif.error;
  EXPECT_EQ(gif.width, 320);
  EXPECT_EQ(gif.height, 200);
  ASSERT_EQ(gif.frames.size(), 3u) << "black, the red pixel, then the last of the brief changes";
  EXPECT_EQ(gif.frames[1][0], 40) << "the screen's own colour index";
  EXPECT_EQ(gif.colours[1][40].Red, 255);
  EXPECT_EQ(gif.colours[1][40].Green, 0);
  EXPECT_EQ(gif.frames[2][1], 30);
  EXPECT_EQ(gif.frames[2][2], 3) << "the brief changes merged into the last of them";
  int total = 0;
  for (int d : gif.delays) {
    EXPECT_GE(d, 2);
    total += d;
  }
  EXPECT_NEAR(gif.delays[1], 20, 2);
  EXPECT_NEAR(total, 62, 2) << "the delays add up to the run";
}

// A frame's delay holds at most 655.35 s: a picture shown longer takes several frames, and
// the next picture keeps its own delay. The recording's host is handed the scan-outs
// directly, at the times they would come.
TEST(GifRecorder, APictureShownLongerThanAFrameCanSayTakesSeveralFrames) {
  TempFolder folder;
  const std::string path = folder / "long.gif";
  mode13_test::boot_headless();
  set_mode_13h();
  const pc::Frame black = pc::machine().capture_frame();
  pc::vga_window()[0] = 40;
  const pc::Frame red = pc::machine().capture_frame();
  pc::vga_window()[0] = 30;
  const pc::Frame grey = pc::machine().capture_frame();
  {
    pc::HeadlessHost recording;
    std::string error;
    ASSERT_TRUE(pc::attach_gif_recorder(recording, path, error)) << error;
    std::vector<pc::InputEvent> input;
    constexpr std::int64_t kSecond = 1'000'000'000;
    recording.scan_out(0, black, input);
    recording.scan_out(1 * kSecond, red, input);
    recording.scan_out(1401 * kSecond, grey, input);  // red for 1400 s: 655.35 + 655.35 + 89.3
    recording.scan_out(1404 * kSecond, black, input);
    recording.scan_out(1405 * kSecond, black, input);
    recording.shut_down();
  }
  const ReadBack gif = read_gif(path);
  ASSERT_TRUE(gif.whole) << gif.error;
  ASSERT_EQ(gif.frames.size(), 6u);
  EXPECT_EQ(gif.frames[1][0], 40);
  EXPECT_EQ(gif.frames[2], gif.frames[1]);
  EXPECT_EQ(gif.frames[3], gif.frames[1]);
  EXPECT_EQ(gif.frames[4][0], 30);
  EXPECT_EQ(gif.delays[0], 100);
  EXPECT_EQ(gif.delays[1], 65535);
  EXPECT_EQ(gif.delays[2], 65535);
  EXPECT_EQ(gif.delays[3], 8930) << "the rest of the 1400 s";
  EXPECT_EQ(gif.delays[4], 300) << "the next picture keeps its own delay";
}

// Until the run ends the recording is written beside its file, which keeps what it held;
// the finished recording then takes its place.
TEST(GifRecorder, TheFileKeepsItsContentsUntilTheRecordingIsWhole) {
  TempFolder folder;
  const std::string path = folder / "run.gif";
  write_file(path, "an older recording");
  {
    pc::HeadlessHost& host = mode13_test::boot_headless();
    std::string error;
    ASSERT_TRUE(pc::attach_gif_recorder(host, path, error)) << error;
    set_mode_13h();
    delay(500);
    EXPECT_EQ(read_file(path), "an older recording");
    pc::machine().shut_down();
  }
  EXPECT_TRUE(read_gif(path).whole);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left beside it";
}

TEST(GifRecorder, AFileThatCannotBeMadeIsRefusedAtStart) {
  pc::HeadlessHost& host = mode13_test::boot_headless();
  std::string error;
  EXPECT_FALSE(pc::attach_gif_recorder(host, "/no/such/folder/run.gif", error));
  EXPECT_EQ(error, "/no/such/folder/run.gif: No such file or directory");
}

}  // namespace
