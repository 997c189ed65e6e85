// Prints what reaches the program of the keyboard and the mouse, a line each, for the window
// tests: "key SS CC" for each key (its scan code and character in hexadecimal), and
// "mouse X Y B" whenever the driver's position or buttons change. The key P places the
// pointer at (200, 100) and L limits its travel to 100..300 across and 50..150 down, as
// programs do through functions 4, 7 and 8. Escape ends it.
#include <cstdio>

#include "lowlevel.h"
#include "pc/runtime/dos.h"

namespace {

Registers mouse(std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  Registers regs;
  regs.ax.x = ax;
  regs.cx.x = cx;
  regs.dx.x = dx;
  intr(0x33, regs);
  return regs;
}

}  // namespace

int main() {
  m_grafica();
  mouse(0x0000);
  int x = -1, y = -1, buttons = -1;
  for (;;) {
    while (m_keypressed()) {
      Registers regs;
      intr(0x16, regs);  // AH=00h: take the key
      std::printf("key %02X %02X\n", regs.ax.h(), regs.ax.l());
      if (regs.ax.l() == 'p') mouse(0x0004, 200, 100);
      if (regs.ax.l() == 'l') {
        mouse(0x0007, 100, 300);
        mouse(0x0008, 50, 150);
      }
      if (regs.ax.h() == 0x01) return 0;
    }
    const Registers now = mouse(0x0003);
    if (now.cx.x != x || now.dx.x != y || now.bx.x != buttons) {
      x = now.cx.x;
      y = now.dx.x;
      buttons = now.bx.x;
      std::printf("mouse %d %d %d\n", x, y, buttons);
    }
    std::fflush(stdout);
    delay(5);
  }
}
