// The software interrupts the machine answers: one handler for each interrupt number, in
// the file of its service.
#pragma once

#include "pc/pace/period_pcs.h"

struct Registers;

namespace pc {

class Machine;

using InterruptHandler = void (*)(Machine& machine, Registers& regs);

struct Interrupt {
  InterruptHandler handler;
  InterruptService service;  // what it costs on a period PC
};

// The handler of interrupt `number` and its service, or null when nothing answers it.
const Interrupt* find_interrupt(int number);

}  // namespace pc
