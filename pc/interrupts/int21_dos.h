// DOS, interrupt 21h: the time of day and the status of standard input.
#pragma once

struct Registers;

namespace pc {

class Machine;

void dos_21h(Machine& machine, Registers& regs);

}  // namespace pc
