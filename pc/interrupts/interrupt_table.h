// The software interrupts the machine answers: one handler for each interrupt number, in
// the file of its service.
#pragma once

struct Registers;

namespace pc {

class Machine;

using InterruptHandler = void (*)(Machine& machine, Registers& regs);

// The handler of interrupt `number`, or null when nothing answers it.
InterruptHandler interrupt_handler(int number);

}  // namespace pc
