/*
 * Prices counted work on one period PC: calls, interrupts and FPU operations are summed as cycles
 * and converted together, while bytes are priced directly in nanoseconds.
 */
#include "pc/pace/work.h"

namespace pc {

double Work::cost_ns(const PeriodPc& pc) const {
  double cycles = static_cast<double>(library_calls) * pc.library_call_cycles;
  for (int i = 0; i < kInterruptServices; ++i)
    cycles += static_cast<double>(interrupts[i]) * pc.interrupt_cycles[i];
  for (int i = 0; i < kFpuOperations; ++i) cycles += static_cast<double>(fpu[i]) * pc.fpu_cycles[i];
  return pc.cycles_ns(cycles) + static_cast<double>(video_bytes) * pc.video_byte_ns +
         static_cast<double>(memory_bytes) * pc.memory_byte_ns;
}

}  // namespace pc
