// Software interrupts and the speaker runtime: the program's doors into the machine.
#include "pc/runtime/dos.h"

#include "pc/interrupts/interrupt_table.h"
#include "pc/machine.h"

void intr(int number, Registers& regs) {
  pc::Machine& m = pc::machine();
  m.catch_up();
  // An interrupt that nothing answers leaves the registers as they were.
  if (const pc::Interrupt* answer = pc::find_interrupt(number)) {
    ++m.pace.work.interrupts[static_cast<int>(answer->service)];
    answer->handler(m, regs);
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
  m.wait_until(m.program_time() + std::int64_t{milliseconds} * 1'000'000);
}
