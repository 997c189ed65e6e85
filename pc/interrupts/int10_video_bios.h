// The video BIOS, interrupt 10h: mode sets, the current mode, and the DAC's registers.
#pragma once

struct Registers;

namespace pc {

class Machine;

void video_bios_10h(Machine& machine, Registers& regs);

}  // namespace pc
