// Software interrupts and the speaker runtime: the program's doors into the machine.
#include "pc/dos.h"
#include "pc/dos_services.h"
#include "pc/machine.h"

// Brings the machine up to date before registers or the tone change, so that input already due is
// seen first; a number without a case leaves the registers alone.
void intr(int number, Registers& regs) {
  pc::Machine& m = pc::machine();
  m.catch_up();
  switch (number) {
    case 0x10:
      pc::video_bios_interrupt(m.video, regs);
      return;
    case 0x16:
      pc::keyboard_bios_interrupt(m, regs);
      return;
    case 0x21:
      pc::dos_interrupt(m, regs);
      return;
    case 0x33:
      pc::mouse_interrupt(m.mouse, regs);
      return;
    default:
      return;
  }
}

void sound(unsigned frequency) {
  pc::Machine& m = pc::machine();
  m.catch_up();
  m.set_tone(frequency);
}

void nosound() {
  pc::Machine& m = pc::machine();
  m.catch_up();
  m.set_tone(0);
}

void delay(unsigned milliseconds) {
  pc::Machine& m = pc::machine();
  // Widened before multiplying, since 4295 ms in nanoseconds overflows 32 bits. Counted from the
  // program's time: after waking 2 ms late, delay(10) waits about 8.
  m.wait_until(m.program_time() + std::int64_t{milliseconds} * 1'000'000);
}
