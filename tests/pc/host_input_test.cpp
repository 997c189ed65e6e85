// Input that a window host hands over beyond what scripts play: a captured mouse's motion,
// which moves the driver's own pointer as a PC mouse does, and the release of every button
// when the window loses the focus.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "pc/host/host.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"

namespace {

using pc::InputEvent;

// A host that hands over the events it is given at its next scan-out.
class HandingHost : public pc::Host {
 public:
  explicit HandingHost(std::vector<InputEvent>& pending) : pending_(pending) {}
  bool virtual_time() const override { return true; }
  void scan_out(std::int64_t, const pc::Frame&, std::vector<InputEvent>& input) override {
    input.insert(input.end(), pending_.begin(), pending_.end());
    pending_.clear();
  }
  void tone(std::int64_t, unsigned) override {}

 private:
  std::vector<InputEvent>& pending_;
};

class HostInput : public ::testing::Test {
 protected:
  void SetUp() override { pc::boot(std::make_unique<HandingHost>(pending_)); }
  pc::Machine& machine() { return pc::machine(); }
  // The events, handed over at one scan-out.
  void hand_over(std::vector<InputEvent> events) {
    pending_ = std::move(events);
    machine().scan_out();
  }

  static void call_driver(std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    Registers regs;
    regs.ax.x = ax;
    regs.cx.x = cx;
    regs.dx.x = dx;
    intr(0x33, regs);
  }

  std::vector<InputEvent> pending_;
};

TEST_F(HostInput, MotionMovesThePointerTheProgramPlacedAndStopsAtItsLimits) {
  call_driver(0x0004, 100, 50);  // the program places the pointer
  // 10 pixels right and 3 down of a 320x200 picture: two units a pixel across, one down.
  hand_over({InputEvent::move_by(10, 3, 320, 200)});
  EXPECT_EQ(machine().mouse.x, 120);
  EXPECT_EQ(machine().mouse.y, 53);

  call_driver(0x0007, 110, 130);  // the travel limited across...
  call_driver(0x0008, 40, 60);    // ...and down
  hand_over({InputEvent::move_by(100, -100, 320, 200)});
  EXPECT_EQ(machine().mouse.x, 130) << "held at the right limit";
  EXPECT_EQ(machine().mouse.y, 40) << "held at the top limit";
  hand_over({InputEvent::move_by(-5, 4, 320, 200)});
  EXPECT_EQ(machine().mouse.x, 120) << "and moving back from there at once";
  EXPECT_EQ(machine().mouse.y, 44);

  // On the 80-column text screen a pixel across is one unit.
  hand_over({InputEvent::move_by(-3, 0, 640, 200)});
  EXPECT_EQ(machine().mouse.x, 117);
}

TEST_F(HostInput, ReleasingEverythingLetsGoOfEachButtonHeld) {
  hand_over({InputEvent::button_change(InputEvent::Kind::press, 1),
             InputEvent::button_change(InputEvent::Kind::press, 2)});
  ASSERT_EQ(machine().mouse.buttons, 6);
  hand_over({InputEvent::release_everything()});
  EXPECT_EQ(machine().mouse.buttons, 0);
  EXPECT_EQ(machine().mouse.releases[1].count, 1);
  EXPECT_EQ(machine().mouse.releases[2].count, 1);
  EXPECT_EQ(machine().mouse.releases[0].count, 0) << "the left button was not down";
}

TEST_F(HostInput, APressJustBeforeTheFocusGoesStaysDownForOneScanOut) {
  hand_over(
      {InputEvent::button_change(InputEvent::Kind::press, 0), InputEvent::release_everything()});
  EXPECT_EQ(machine().mouse.buttons, 1) << "the program polling the driver sees the click";
  machine().scan_out();
  EXPECT_EQ(machine().mouse.buttons, 0);
  EXPECT_EQ(machine().mouse.releases[0].count, 1);
}

}  // namespace
