// The keyboard through the BIOS and the clock and input status through DOS: each function
// is one software interrupt.
#include <cstdint>

#include "lowlevel.h"
#include "pc/runtime/dos.h"

namespace {

// INT 16h AH=00h: waits until a key is in the buffer and takes it; AH scan code, AL character.
Reg take_key() {
  Registers regs;
  regs.ax.set_h(0x00);
  intr(0x16, regs);
  return regs.ax;
}

}  // namespace

void m_gettime(unsigned char& h, unsigned char& m, unsigned char& s, unsigned char& c) {
  Registers regs;
  regs.ax.set_h(0x2C);
  regs.ax.set_l(0x00);
  intr(0x21, regs);
  h = regs.cx.h();
  m = regs.cx.l();
  s = regs.dx.h();
  c = regs.dx.l();
}

void m_getch(unsigned char& carat) {
  carat = take_key().l();
}

void m_getch() {
  take_key();
}

signed char m_keypressed() {
  Registers regs;
  regs.ax.set_h(0x0B);
  intr(0x21, regs);
  // DOS answers FFh for a waiting character: as a signed char, -1.
  return static_cast<signed char>(regs.ax.l());
}

unsigned char m_scanget() {
  return take_key().h();
}
