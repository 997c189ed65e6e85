// The period PCs the machine can keep the pace of: for each, what the work that reaches the
// stand-in cost on that PC, in its own machine time. A plain store into memory (m_putpixel)
// and a program's own integer work cost nothing here: they never reach the stand-in, and on
// the period PC too they were the cheapest things a program did.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pc/fpu/operation_counts.h"

namespace pc {

// The software interrupts the machine answers, for their costs.
enum class InterruptService : std::uint8_t { video_bios, keyboard_bios, dos, mouse_driver };
inline constexpr int kInterruptServices = 4;

struct PeriodPc {
  std::string_view name;     // the MODE13_SPEED value: "386", "486", "pentium"
  std::string_view machine;  // "a 486DX2 at 66 MHz with a local-bus VGA card"
  double cpu_mhz;
  // Cycles of an INT instruction, the service's work and the IRET back, by service.
  int interrupt_cycles[kInterruptServices];
  // Cycles of a graphics-library call: the far call, its checks and its clipping.
  int library_call_cycles;
  // Each byte written to or read from the video card's memory (its bus), in nanoseconds.
  double video_byte_ns;
  // Each byte m_movmem, m_putmem and m_getmem read or write, the C loop included; a byte of
  // the video card's memory costs its bus's time on top.
  double memory_byte_ns;
  // Cycles of each FPU operation, by FpuOperation.
  int fpu_cycles[kFpuOperations];

  // The machine time of the work, in nanoseconds.
  double cycles_ns(double cycles) const { return cycles * 1000.0 / cpu_mhz; }
};

// The period PCs, slowest first.
inline constexpr int kPeriodPcCount = 3;
std::span<const PeriodPc> period_pcs();
// The period PC of a MODE13_SPEED value; null for one that names none ("max" among them).
const PeriodPc* find_period_pc(std::string_view name);

}  // namespace pc
