// The keyboard BIOS, interrupt 16h: AH=00h and the enhanced keyboard's AH=10h both wait for
// a key and take it, its scan code in AH and its character in AL.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::boot_headless;

TEST(KeyboardBios, TheReadFunctionsTakeTheOldestKey) {
  for (const std::uint16_t function : {0x0000, 0x1000}) {
    pc::HeadlessHost& host = boot_headless("300 key F1\n");
    pc::machine().keyboard.strike(0x1E, 'a');
    Registers regs;
    regs.ax.x = function;
    intr(0x16, regs);
    EXPECT_EQ(regs.ax.x, 0x1E61) << "function " << std::hex << function;
    regs.ax.x = function;
    intr(0x16, regs);
    EXPECT_EQ(regs.ax.x, 0x3B00) << "F1: its scan code and no character";
    EXPECT_GE(pc::machine().clock.now(), 300'000'000) << "it waited for the key";
    EXPECT_GT(host.scan_outs(), 20);
    EXPECT_TRUE(pc::machine().keyboard.empty());
  }
}

}  // namespace
