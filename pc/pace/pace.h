// The machine's pace: unpaced ("max", as fast as the host runs it) or the speed of a period
// PC, whose costs the work that reaches the stand-in is charged at (period_pcs.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pc/pace/period_pcs.h"
#include "pc/pace/work.h"

namespace pc {

class Pace {
 public:
  // The speeds in order, slowest first: the period PCs, then "max".
  static std::span<const std::string_view> speeds();

  // Sets the speed by name; false for a name that is none.
  bool set(std::string_view name);
  // The next speed up (+1) or down (-1) from this one, kept at the ends.
  void step(int direction);
  std::string_view name() const;
  // The period PC, or null unpaced.
  const PeriodPc* period_pc() const { return pc_; }

  // The work done since the last charge, counted where it happens.
  Work work;
  // The machine time of that work on the period PC, in whole nanoseconds (the fractions
  // carried to the next charge); the work is then cleared.
  std::int64_t take_charge();

 private:
  const PeriodPc* pc_ = nullptr;
  double carried_ns_ = 0;
};

}  // namespace pc
