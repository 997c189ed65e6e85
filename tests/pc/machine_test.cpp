// The machine's entry points, scan-outs, input and the headless host's script.
#include <gtest/gtest.h>

#include "pc/hardware/memory.h"
#include "pc/host/headless/input_script.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::boot_headless;

// Clearing the registers first keeps an earlier reading from passing for a new one.
void read_pointer(Registers& regs) {
  regs = {};
  regs.ax.x = 0x0003;
  intr(0x33, regs);
}

// The bounds leave room for where the first and last scan-outs fall within the second.
TEST(Machine, ScanOutsComeSeventyTimesASecondOfMachineTime) {
  pc::HeadlessHost& host = boot_headless();
  delay(1000);
  EXPECT_GE(host.scan_outs(), 70);
  EXPECT_LE(host.scan_outs(), 72);
}

TEST(Machine, ScriptInputArrivesAtItsTime) {
  boot_headless(
      "0 move 160 60\n"
      "100 press right\n"
      "200 release right\n"
      "200 move 10 20\n");
  Registers regs;
  read_pointer(regs);
  // Script moves are in pixels of a 320-wide picture, so 160 becomes 320 units. That is also the
  // starting column; the 60 down, in place of 100, is what shows that the move arrived.
  EXPECT_EQ(regs.cx.x, 320);
  EXPECT_EQ(regs.dx.x, 60);
  EXPECT_EQ(regs.bx.x, 0);
  delay(99);
  read_pointer(regs);
  EXPECT_EQ(regs.bx.x, 0) << "not yet";
  // Input is taken in at a scan-out, about every 14 ms, so the test waits past 100 ms by more than
  // one such period.
  delay(20);
  read_pointer(regs);
  EXPECT_EQ(regs.bx.x, 2) << "the right button is down";
  delay(100);
  read_pointer(regs);
  EXPECT_EQ(regs.bx.x, 0);
  EXPECT_EQ(regs.cx.x, 20);
  EXPECT_EQ(regs.dx.x, 20);
}

// A press and a release that arrive within one scan-out: the program polling the driver
// sees the button down until the next scan-out, then up, each counted once.
TEST(Machine, AClickWithinOneScanOutStaysDownUntilTheNext) {
  // The count of 2 at the end holds only because booting makes no scan-out of its own and the test
  // never lets machine time run.
  pc::HeadlessHost& host = boot_headless("0 press left\n0 release left\n");
  pc::Machine& m = pc::machine();
  m.scan_out();
  EXPECT_EQ(m.mouse.buttons, 1) << "down through the first scan-out";
  EXPECT_EQ(m.mouse.presses[0].count, 1);
  EXPECT_EQ(m.mouse.releases[0].count, 0);
  m.scan_out();
  EXPECT_EQ(m.mouse.buttons, 0) << "up at the next";
  EXPECT_EQ(m.mouse.presses[0].count, 1);
  EXPECT_EQ(m.mouse.releases[0].count, 1);
  EXPECT_EQ(host.scan_outs(), 2);
}

// The frame of the 80-column text mode: 640 pixels across, its cells, and the cursor at
// one pixel a driver unit across.
TEST(Machine, The80ColumnFrameCarriesItsGeometryAndTheCursorInItsPixels) {
  boot_headless();
  pc::Machine& m = pc::machine();
  m.mouse.visibility = 0;
  m.mouse.place(301, 150);
  // A text cell is two bytes, the character first, so offset 158 is the last column of the top
  // row.
  pc::far_pointer(0xB800, 2 * 79)[0] = 'Z';
  const pc::Frame& frame = m.capture_frame();
  EXPECT_EQ(frame.mode, 0x03);
  EXPECT_TRUE(frame.geometry.text());
  EXPECT_EQ(frame.geometry.width, 640);
  EXPECT_EQ(frame.geometry.height, 200);
  EXPECT_EQ(frame.geometry.columns(), 80);
  EXPECT_EQ(frame.geometry.rows(), 25);
  EXPECT_EQ(frame.video[2 * 79], 'Z');
  EXPECT_TRUE(frame.cursor_shown);
  EXPECT_EQ(frame.cursor_x, 301) << "odd driver units are pixels of their own here";
  EXPECT_EQ(frame.cursor_y, 150);
  m.video.set_mode(0x13);
  const pc::Frame& graphics = m.capture_frame();
  EXPECT_EQ(graphics.geometry.width, 320);
  // 301 halves to 150, the odd unit dropped.
  EXPECT_EQ(graphics.cursor_x, 150) << "two driver units a pixel across";
}

TEST(Machine, UnknownInterruptsAndFunctionsLeaveTheRegisters) {
  boot_headless();
  // The list mixes interrupts that have handlers, such as 10h and 33h, with others; 0x7F7F selects
  // a function that none of them answers.
  for (int number : {0x13, 0x10, 0x33, 0x16, 0x21}) {
    Registers regs;
    regs.ax.x = 0x7F7F;
    regs.bx.x = 1;
    regs.cx.x = 2;
    regs.dx.x = 3;
    intr(number, regs);
    EXPECT_EQ(regs.ax.x, 0x7F7F) << number;
    EXPECT_EQ(regs.bx.x, 1) << number;
    EXPECT_EQ(regs.cx.x, 2) << number;
    EXPECT_EQ(regs.dx.x, 3) << number;
  }
}

TEST(Machine, TheSameScriptGivesTheSameScreen) {
  // Each run boots afresh and notes the button mask at every poll, so the two lists match only if
  // a change of buttons shows up at the same poll in both.
  auto run = [] {
    boot_headless("0 move 100 50\n5 press left\n");
    Registers regs;
    std::vector<std::uint8_t> seen;
    for (int i = 0; i < 20000; ++i) {
      read_pointer(regs);
      seen.push_back(static_cast<std::uint8_t>(regs.bx.x));
    }
    return seen;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace

namespace {

TEST(InputScript, FaultsQuoteControlCharactersAsQuestionMarks) {
  pc::InputScript script;
  std::string error;
  // The escape character in the command and the tab in the script's name are each replaced by one
  // question mark. The printable "[2J" after the escape stays, harmless to a terminal without it.
  EXPECT_FALSE(pc::parse_input_script("0 ju\x1b[2Jmp\n", "s\ttxt", script, error));
  EXPECT_EQ(error, "s?txt:1: unknown command 'ju?[2Jmp'");
}

}  // namespace
