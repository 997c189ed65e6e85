// A signal that ends the run, whatever the program of the toolkit is doing when it comes:
// at an entry point (in delay, drawing) the machine finishes its work there; in a stretch
// of its own arithmetic with no entry point, the machine's watchdog does it a second
// later. Either way the run ends by that signal and its recording is whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>

#include "graph.h"
#include "lowlevel.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/gif_reading.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::TempFolder;

constexpr int kSignalNotSeen = 3;

// Computes for ten seconds of the host's time without a call into the machine.
int computes_without_an_entry_point() {
  volatile double sum = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end)
    for (int i = 0; i < 1000; ++i) sum = sum + i;
  return kSignalNotSeen;
}

int waits_in_delay() {
  for (int i = 0; i < 100; ++i) delay(1000);
  return kSignalNotSeen;
}

int draws() {
  for (long i = 0; i < 50'000'000; ++i) barra(0, 0, 10, 10);
  return kSignalNotSeen;
}

struct SignalMoment {
  const char* name;
  int signal;
  int (*then)();
};

void PrintTo(const SignalMoment& c, std::ostream* out) {
  *out << c.name;
}

const SignalMoment kMoments[] = {
    {"InterruptWhileComputing", SIGINT, computes_without_an_entry_point},
    {"TerminateWhileComputing", SIGTERM, computes_without_an_entry_point},
    {"HangUpWhileComputing", SIGHUP, computes_without_an_entry_point},
    {"InterruptInDelay", SIGINT, waits_in_delay},
    {"TerminateWhileDrawing", SIGTERM, draws},
};

// In the child process: the machine as a user's run starts it, the program's picture, the
// signal, then what the program goes on doing.
[[noreturn]] void run_to_the_end(const TempFolder& folder, const SignalMoment& c) {
  setenv("MODE13_HOST", "headless", 1);
  unsetenv("MODE13_SCRIPT");
  setenv("MODE13_RECORD", (folder / "run.gif").c_str(), 1);
  pc::boot_from_settings();
  int status = -1;
  mode13_test::run_with_driver_in(folder, [&] {
    grafica();
    grafica_palette();
    barra(40, 40, 280, 160);
    delay(100);
    raise(c.signal);
    status = c.then();
  });
  std::exit(status);
}

class SignalEnd : public ::testing::TestWithParam<SignalMoment> {};

TEST_P(SignalEnd, EndsTheRunByTheSignalWithTheRecordingWhole) {
  TempFolder folder;
  EXPECT_EXIT(run_to_the_end(folder, GetParam()), ::testing::KilledBySignal(GetParam().signal),
              "^mode13: no input will come[^\n]*\n$");
  const mode13_test::ReadBack gif = mode13_test::read_gif(folder / "run.gif");
  ASSERT_TRUE(gif.whole) << gif.error;
  ASSERT_GE(gif.frames.size(), 1u);
  EXPECT_EQ(gif.frames.back()[40 * 320 + 40], 10) << "the panel's corner, as it was shown";
  // 100 ms of machine time before the signal, and none after it: the run ended at the next
  // entry point, or, with none, where it stood.
  EXPECT_LE(mode13_test::total_delay(gif), 12) << "hundredths of a second";
}

INSTANTIATE_TEST_SUITE_P(Moments, SignalEnd, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
