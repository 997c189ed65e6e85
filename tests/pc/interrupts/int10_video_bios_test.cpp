// The video BIOS, interrupt 10h, beyond what the toolkit's mode sets and colour registers
// reach: the current mode as AH=0Fh tells it.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::MachineTest;

class VideoBios : public MachineTest {};

TEST_F(VideoBios, GetVideoModeGivesTheModeItsColumnsAndPageZero) {
  const struct {
    std::uint8_t mode, columns;
  } cases[] = {{0x00, 40}, {0x01, 40}, {0x02, 80}, {0x03, 80}, {0x13, 40}};
  for (const auto& c : cases) {
    Registers regs;
    regs.ax.x = c.mode;  // AH=00h: set video mode
    intr(0x10, regs);
    regs = {};
    regs.ax.x = 0x0F00;  // AH=0Fh: get video mode
    regs.bx.x = 0x7F7F;
    intr(0x10, regs);
    EXPECT_EQ(regs.ax.l(), c.mode);
    EXPECT_EQ(regs.ax.h(), c.columns) << "mode " << int(c.mode);
    EXPECT_EQ(regs.bx.h(), 0) << "the active page";
    EXPECT_EQ(regs.bx.l(), 0x7F) << "BL is left as it was";
  }
}

TEST_F(VideoBios, AModeTheCardDoesNotHaveChangesNothing) {
  Registers regs;
  regs.ax.x = 0x0012;  // 640x480 with 16 colours: not on this card
  intr(0x10, regs);
  EXPECT_EQ(machine().video.mode, 0x03);
}

}  // namespace
