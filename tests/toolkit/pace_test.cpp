// The machine's pace: at a period PC's speed the clock advances by what the work that
// reached the stand-in cost on that PC, each kind of work at the costs the period PC's
// table states; unpaced it advances as it always has.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "graph.h"
#include "lowlevel.h"
#include "pc/host/headless/headless_host.h"
#include "pc/machine.h"
#include "pc/pace/pace.h"
#include "pc/runtime/dos.h"
#include "support/graphics_fixture.h"

namespace {

// The machine time that `work` takes on a fresh machine at `speed`, in nanoseconds.
std::int64_t machine_time_of(const char* speed, const std::function<void()>& work) {
  pc::Machine& m = pc::boot(std::make_unique<pc::HeadlessHost>());
  mode13_test::open_graphics();
  EXPECT_TRUE(m.set_speed(speed));
  m.catch_up();  // what came before is charged
  const std::int64_t before = m.clock.now();
  work();
  m.catch_up();  // and the work itself
  return m.clock.now() - before;
}

void read_pointer() {
  Registers regs;
  regs.ax.x = 0x0003;
  intr(0x33, regs);
}

void read_time() {
  Registers regs;
  regs.ax.x = 0x2C00;
  intr(0x21, regs);
}

void set_mode_13h() {
  Registers regs;
  regs.ax.x = 0x0013;
  intr(0x10, regs);
}

TEST(Pace, EachCallCostsWhatThePeriodPcsTableStates) {
  const struct {
    const char* name;
    std::function<void()> work;
    std::int64_t ns_386, ns_486, ns_pentium;
  } cases[] = {
      // INT 33h: the instruction, the driver's function and IRET.
      {"a mouse driver call", read_pointer, 13'636, 2'999, 1'500},
      {"a DOS call", read_time, 30'303, 6'749, 3'500},
      // The video BIOS's mode set, which clears 64 KiB of the card's memory over its bus.
      {"a mode set", set_mode_13h, 26'229'551, 3'935'909, 1'640'400},
      // A library call that draws nothing, and one that fills the screen's 64000 bytes.
      {"setcolor", [] { setcolor(7); }, 9'090, 2'249, 1'000},
      {"bar over the screen", [] { bar(0, 0, 319, 199); }, 25'609'090, 3'842'249, 1'601'000},
      // 1000 bytes read and 1000 written in main memory; a byte written to the card.
      {"m_movmem of 1000 bytes", [] { m_movmem(0x1000, 0, 0x2000, 0, 1000); }, 484'848, 89'995,
       30'000},
      {"m_putmem into A000h", [] { m_putmem(0xA000, 5, 1); }, 642, 104, 40},
      // A plain store, and a program's own integer work, cost nothing.
      {"m_putpixel", [] { m_putpixel(1, 1, 3); }, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(machine_time_of("386", c.work), c.ns_386) << c.name << " on the 386";
    EXPECT_EQ(machine_time_of("486", c.work), c.ns_486) << c.name << " on the 486";
    EXPECT_EQ(machine_time_of("pentium", c.work), c.ns_pentium) << c.name << " on the Pentium";
  }
}

TEST(Pace, UnpacedEachEntryPointTakesItsStepAsBefore) {
  EXPECT_EQ(machine_time_of("max", [] { bar(0, 0, 319, 199); }), 2 * pc::Clock::kEntryStepNs)
      << "bar's own entry and the catch_up after it";
  EXPECT_EQ(machine_time_of("max", [] { m_movmem(0x1000, 0, 0x2000, 0, 1000); }),
            pc::Clock::kEntryStepNs);
}

TEST(Pace, WorkDoneUnpacedIsNeverChargedOnceASpeedIsChosen) {
  pc::Machine& m = pc::boot(std::make_unique<pc::HeadlessHost>());
  mode13_test::open_graphics();
  for (int i = 0; i < 100; ++i) {
    bar(0, 0, 319, 199);
    m_movmem(0x1000, 0, 0xA000, 0, 1000);
    read_pointer();
  }
  m.apply(pc::InputEvent::speed_changed(pc::InputEvent::Kind::speed_step, -1));
  ASSERT_EQ(m.capture_frame().speed, "pentium");
  const std::int64_t before = m.clock.now();
  setcolor(7);
  m.catch_up();
  EXPECT_EQ(m.clock.now() - before, 1'000) << "setcolor alone, at the Pentium's cost";
}

TEST(Pace, TheSpeedsStepFromTheSlowestPcToMaxAndStopAtTheEnds) {
  pc::Pace pace;
  EXPECT_EQ(pace.name(), "max") << "unpaced unless asked";
  EXPECT_FALSE(pace.set("8086"));
  EXPECT_EQ(pace.name(), "max");
  const char* up[] = {"max", "max"};
  for (const char* expected : up) {
    pace.step(+1);
    EXPECT_EQ(pace.name(), expected);
  }
  const char* down[] = {"pentium", "486", "386", "386"};
  for (const char* expected : down) {
    pace.step(-1);
    EXPECT_EQ(pace.name(), expected);
  }
  EXPECT_NE(pace.period_pc(), nullptr);
}

TEST(Pace, AKeyOfTheHostStepsTheMachinesSpeedAndTheFrameShowsIt) {
  pc::Machine& m = pc::boot(std::make_unique<pc::HeadlessHost>());
  EXPECT_EQ(m.capture_frame().speed, "max");
  m.apply(pc::InputEvent::speed_changed(pc::InputEvent::Kind::speed_step, -1));
  EXPECT_EQ(m.capture_frame().speed, "pentium");
  EXPECT_TRUE(m.clock.paced());
  m.apply(pc::InputEvent::speed_changed(pc::InputEvent::Kind::speed_to, 1));
  EXPECT_EQ(m.capture_frame().speed, "486");
  m.apply(pc::InputEvent::speed_changed(pc::InputEvent::Kind::speed_step, +1));
  m.apply(pc::InputEvent::speed_changed(pc::InputEvent::Kind::speed_step, +1));
  EXPECT_EQ(m.capture_frame().speed, "max");
  EXPECT_FALSE(m.clock.paced());
  EXPECT_EQ(m.capture_frame().speeds.size(), 4u);
}

}  // namespace
