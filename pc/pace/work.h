// The work that reaches the stand-in, counted where it happens and charged to the machine's
// clock at its entry points, at the cost the chosen period PC had for it.
#pragma once

#include <array>
#include <cstdint>

#include "pc/pace/period_pcs.h"

namespace pc {

struct Work {
  std::array<std::uint64_t, kInterruptServices> interrupts{};
  std::uint64_t library_calls = 0;
  std::uint64_t video_bytes = 0;   // written to or read from the video card's memory
  std::uint64_t memory_bytes = 0;  // read or written by m_movmem, m_putmem and m_getmem
  std::array<std::uint64_t, kFpuOperations> fpu{};

  // What the work took on `pc`, in nanoseconds of its machine time.
  double cost_ns(const PeriodPc& pc) const;
};

}  // namespace pc
