// The demo in a real window ended by a signal, as from the terminal it was started in:
// Ctrl-C, a kill, the terminal closed. The window closes and the run ends by that signal,
// so the shell sees how it ended, rather than by a status of its own or not at all.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/machine_fixture.h"
#include "support/signal_cases.h"
#include "virtual_display.h"

namespace {

using mode13_test::ChildProcess;
using mode13_test::read_file;
using mode13_test::TempFolder;
using mode13_test::VirtualDisplay;
using std::chrono::milliseconds;

constexpr milliseconds kPatience{10000};

class WindowEndedByASignal : public ::testing::TestWithParam<mode13_test::SignalCase> {};

TEST_P(WindowEndedByASignal, ClosesTheWindowAndEndsByIt) {
  if (!mode13_test::xvfb_installed())
    GTEST_SKIP() << "Xvfb is not installed; Debian's xvfb package runs these tests";
  VirtualDisplay display;
  ASSERT_TRUE(display.ready()) << display.error();
  TempFolder folder, logs;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  // The window host on the test's own display, as a desktop's session would give it.
  ChildProcess demo({REPELLED_LINE},
                    {"MODE13_HOST=sdl", "DISPLAY=" + display.name(), "WAYLAND_DISPLAY="},
                    folder.path(), logs / "out", logs / "err");
  ASSERT_TRUE(demo.started());
  const auto window = display.wait_for_window(demo.pid(), kPatience);
  ASSERT_TRUE(window) << "no window within 10 s; the demo said: " << read_file(logs / "err");

  demo.send(GetParam().signal);
  ASSERT_TRUE(demo.wait_for_exit(kPatience)) << "still running 10 s after the signal";
  EXPECT_EQ(demo.ended_by_signal(), GetParam().signal);
  EXPECT_EQ(read_file(logs / "err"), "");
  EXPECT_EQ(read_file(logs / "out"), "");
  EXPECT_FALSE(display.window_shown(*window));
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowEndedByASignal,
                         ::testing::ValuesIn(mode13_test::kEndingSignals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
