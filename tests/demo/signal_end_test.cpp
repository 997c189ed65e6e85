// The built demo headless with no script, recording, ended as a user ends it: Ctrl-C, a
// kill, the terminal closed. The run ends by that signal, so the shell sees how, and its
// recording is finished first: the GIF reads back whole, and its frames are the pictures
// the run showed, as a run of the same length ended by the demo's own right button has them.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/gif_reading.h"
#include "support/machine_fixture.h"
#include "support/signal_cases.h"

namespace {

using mode13_test::ChildProcess;
using mode13_test::read_file;
using mode13_test::read_gif;
using mode13_test::ReadBack;
using mode13_test::TempFolder;
using mode13_test::write_file;
using std::chrono::milliseconds;

const char kNoInput[] =
    "mode13: no input will come: the headless host has no script (set MODE13_SCRIPT to give "
    "one)\n";

class DemoEndedByASignal : public ::testing::TestWithParam<mode13_test::SignalCase> {
 protected:
  void SetUp() override { std::filesystem::copy_file(MODE13_DRIVER_FILE, folder_ / "SVGA256.BGI"); }

  // The same run ended by the demo's right button at `ms` of machine time, recorded.
  ReadBack reference_until(int ms) {
    TempFolder reference;
    std::filesystem::copy_file(MODE13_DRIVER_FILE, reference / "SVGA256.BGI");
    write_file(reference / "run.txt", std::to_string(ms) + " press right\n");
    const auto result = mode13_test::run_program(
        REPELLED_LINE,
        {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt", "MODE13_RECORD=reference.gif"},
        reference.path());
    EXPECT_EQ(result.status, 0) << result.err;
    return read_gif(reference / "reference.gif");
  }

  TempFolder folder_, logs_;
};

TEST_P(DemoEndedByASignal, EndsByItWithTheRecordingWhole) {
  const int signal = GetParam().signal;
  ChildProcess demo({REPELLED_LINE}, {"MODE13_HOST=headless", "MODE13_RECORD=run.gif"},
                    folder_.path(), logs_ / "out", logs_ / "err");
  ASSERT_TRUE(demo.started());
  // Running once it has said that no input will come; then a few scan-outs recorded.
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(10000);
  while (read_file(logs_ / "err").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(5));
  std::this_thread::sleep_for(milliseconds(300));
  ASSERT_FALSE(demo.wait_for_exit(milliseconds(0))) << "the demo runs until it is ended";
  demo.send(signal);
  ASSERT_TRUE(demo.wait_for_exit(milliseconds(10000))) << "still running after the signal";
  EXPECT_EQ(demo.ended_by_signal(), signal);
  EXPECT_EQ(read_file(logs_ / "err"), kNoInput);
  EXPECT_EQ(read_file(logs_ / "out"), "");

  const ReadBack gif = read_gif(folder_ / "run.gif");
  ASSERT_TRUE(gif.whole) << gif.error;
  ASSERT_GE(gif.frames.size(), 1u);
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    const std::string file = entry.path().filename().string();
    EXPECT_TRUE(file == "SVGA256.BGI" || file == "run.gif") << "left behind: " << file;
  }

  // Every picture but the last was shown, for as long, as in a run the demo ends itself;
  // the last was cut short by the signal, and may have been too brief to keep in that run.
  const ReadBack reference = reference_until(mode13_test::total_delay(gif) * 10 + 1000);
  ASSERT_TRUE(reference.whole) << reference.error;
  ASSERT_GE(reference.frames.size(), gif.frames.size());
  for (std::size_t i = 0; i + 1 < gif.frames.size(); ++i) {
    EXPECT_EQ(gif.frames[i], reference.frames[i]) << "frame " << i;
    EXPECT_EQ(gif.delays[i], reference.delays[i]) << "frame " << i;
  }
  const std::vector<GifByteType>& last = gif.frames.back();
  EXPECT_EQ(last[100 * 320 + 160], 40) << "the demo's red pointer pixel";
  EXPECT_EQ(last[0], 0) << "the black around its bar";
  ASSERT_EQ(gif.colours.back().size(), 256u);
  EXPECT_EQ(gif.colours.back()[40].Red, 255) << "colour 40 of the VGA's palette";
  EXPECT_EQ(gif.colours.back()[40].Green, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, DemoEndedByASignal,
                         ::testing::ValuesIn(mode13_test::kEndingSignals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
