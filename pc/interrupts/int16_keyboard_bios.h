// The keyboard BIOS, interrupt 16h: waiting for a key and taking it from the buffer.
#pragma once

struct Registers;

namespace pc {

class Machine;

void keyboard_bios_16h(Machine& machine, Registers& regs);

}  // namespace pc
