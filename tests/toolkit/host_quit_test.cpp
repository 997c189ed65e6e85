// The host's quit (the window closed) while a program built on the toolkit waits in delay,
// waits for a key, or is in the middle of drawing: the program ends at once with status 0,
// prints nothing, and the machine finishes its work on the way out (its recording of the
// run is complete). Each program would run on for minutes of machine time without the quit,
// and then ends with status 3 instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "graph.h"
#include "lowlevel.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::read_file;
using mode13_test::TempFolder;
using mode13_test::write_file;

constexpr int kQuitNotSeen = 3;

int waits_in_delay() {
  grafica();
  for (int i = 0; i < 100; ++i) delay(1000);
  return kQuitNotSeen;
}

int waits_for_a_key() {
  grafica();
  for (int i = 0; i < 100; ++i) m_getch();
  return kQuitNotSeen;
}

int waits_for_a_scan_code_in_text_mode() {
  for (int i = 0; i < 100; ++i) m_scanget();
  return kQuitNotSeen;
}

int waits_while_the_speaker_sounds() {
  grafica();
  sound(440);
  for (int i = 0; i < 100; ++i) delay(1000);
  nosound();
  return kQuitNotSeen;
}

int draws_without_end() {
  grafica();
  for (long i = 0; i < 50'000'000; ++i) {
    setfillstyle(1, static_cast<int>(i & 0xFF));
    bar(10, 10, 310, 190);
    setcolor(15);
    line(0, 0, 319, 199);
    outtextxy(20, 20, "mode13");
    pieslice(160, 100, 0, 360, 40);
  }
  return kQuitNotSeen;
}

int draws_panels_without_end() {
  grafica();
  grafica_palette();
  for (long i = 0; i < 50'000'000; ++i) {
    barra(20, 20, 300, 180);
    tasto(40, 40, 120, 0, "OK");
    emblema(160, 100);
  }
  return kQuitNotSeen;
}

struct QuitCase {
  const char* name;
  const char* script;
  int (*program)();
};

void PrintTo(const QuitCase& c, std::ostream* out) {
  *out << c.name;
}

const QuitCase kQuitCases[] = {
    {"InDelay", "0 move 160 100\n1500 quit\n", waits_in_delay},
    {"WaitingForAKey", "200 key a\n1500 quit\n", waits_for_a_key},
    {"WaitingForAScanCodeInTextMode", "1500 quit\n", waits_for_a_scan_code_in_text_mode},
    {"WhileTheSpeakerSounds", "1500 quit\n", waits_while_the_speaker_sounds},
    {"InTheMiddleOfDrawing", "0 move 160 100\n50 quit\n", draws_without_end},
    {"InTheMiddleOfDrawingPanels", "50 quit\n", draws_panels_without_end},
};

// In the child process: the machine as a user's run starts it, from its settings, then the
// program, and its status as the program's exit.
[[noreturn]] void run_to_the_end(const TempFolder& folder, const QuitCase& c) {
  write_file(folder / "run.txt", c.script);
  setenv("MODE13_HOST", "headless", 1);
  setenv("MODE13_SCRIPT", (folder / "run.txt").c_str(), 1);
  setenv("MODE13_RECORD", (folder / "run.gif").c_str(), 1);
  pc::boot_from_settings();
  int status = -1;
  mode13_test::run_with_driver_in(folder, [&] { status = c.program(); });
  std::exit(status);
}

class HostQuit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(HostQuit, EndsTheProgramWithStatus0AndFinishesTheMachinesWork) {
  TempFolder folder;
  EXPECT_EXIT(run_to_the_end(folder, GetParam()), ::testing::ExitedWithCode(0), "^$");
  const std::string gif = read_file(folder / "run.gif");
  ASSERT_GT(gif.size(), 6u);
  EXPECT_EQ(gif.substr(0, 3), "GIF");
  EXPECT_EQ(gif.back(), ';') << "the recording ends with its trailer";
}

INSTANTIATE_TEST_SUITE_P(Moments, HostQuit, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
