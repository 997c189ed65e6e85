// The costs of the period PCs. Figures marked "estimate" are the team's judgement of what
// such a PC took, not a timing from its maker; the others are the makers' instruction
// timings (typical values where a range is given) and the bus's own rates.
#include "pc/pace/period_pcs.h"

namespace pc {

namespace {

constexpr PeriodPc kPeriodPcs[] = {
    {
        "386",
        "a 386DX at 33 MHz with a 16-bit ISA VGA card",
        33.0,
        // INT 37 and IRET 22 cycles, plus the service's own code. Estimates of that code:
        // the video BIOS's DAC and mode functions wait on the card's I/O ports over the
        // ISA bus; DOS goes through its dispatcher; the mouse driver's functions are a
        // few dozen instructions.
        {500, 250, 1000, 450},
        // A far call into the graphics kernel, then through the driver's table, with the
        // viewport's checks (estimate).
        300,
        // Mode 13h byte writes over a 16-bit ISA bus at 8.33 MHz with the card's wait
        // states: some 2.5 MB/s, 400 ns a byte (estimate from the cards' rates of the
        // time, 2 to 4 MB/s).
        400.0,
        // A byte read or written in cached main memory by the C loop: about 8 cycles
        // (estimate).
        8 * 1000.0 / 33.0,
        // The 387's timings: FLD m64 25, FST m64 33, FADD 29, FMUL 46, FDIV 91, FCOM 24.
        {25, 33, 29, 46, 91, 24},
    },
    {
        "486",
        "a 486DX2 at 66 MHz with a local-bus VGA card",
        66.67,
        // INT 30 and IRET 15 cycles; the services' code runs about twice as fast per
        // clock as on the 386, port waits aside (estimates).
        {250, 120, 450, 200},
        150,  // estimate
        // Mode 13h byte writes over the 33 MHz VESA local bus, two bus cycles each: 60 ns,
        // some 16 MB/s (estimate from the cards' rates of the time, 15 to 25 MB/s).
        60.0,
        // About 3 cycles a byte (estimate).
        3 * 1000.0 / 66.67,
        // The 486's FPU: FLD m64 3, FST m64 8, FADD 10, FMUL 14, FDIV 73, FCOM 4.
        {3, 8, 10, 14, 73, 4},
    },
    {
        "pentium",
        "a Pentium at 100 MHz with a PCI VGA card",
        100.0,
        // INT and IRET in real mode some 20 cycles; the services' code pairs in the two
        // pipes (estimates).
        {200, 90, 350, 150},
        100,  // estimate
        // Mode 13h byte writes over the 33 MHz PCI bus, posted: some 40 MB/s, 25 ns a
        // byte (estimate from the cards' rates of the time, 30 to 60 MB/s).
        25.0,
        // About 1.5 cycles a byte (estimate).
        1.5 * 1000.0 / 100.0,
        // The Pentium's FPU: FLD 1, FST 2, FADD 3, FMUL 3, FDIV 39, FCOM 1.
        {1, 2, 3, 3, 39, 1},
    },
};

static_assert(sizeof kPeriodPcs / sizeof kPeriodPcs[0] == kPeriodPcCount);

}  // namespace

std::span<const PeriodPc> period_pcs() {
  return kPeriodPcs;
}

const PeriodPc* find_period_pc(std::string_view name) {
  for (const PeriodPc& pc : kPeriodPcs)
    if (pc.name == name) return &pc;
  return nullptr;
}

}  // namespace pc
