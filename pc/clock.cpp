/*
 * Serves real time, counted from construction, or a virtual counter that a wait moves straight to
 * its target.
 */
#include "pc/clock.h"

#include <ctime>

namespace pc {

Clock::Clock(bool virtual_time) : virtual_(virtual_time) {
  if (!virtual_) start_ns_ = real_now();
}

std::int64_t Clock::real_now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

void Clock::pass_until(std::int64_t ns) {
  if (virtual_) {
    // A target already passed changes nothing: at 5000, waiting until 3000 leaves 5000.
    if (ns > virtual_ns_) virtual_ns_ = ns;
    return;
  }
  const std::int64_t target = ns + start_ns_;
  timespec ts{static_cast<time_t>(target / 1'000'000'000), static_cast<long>(target % 1'000'000'000)};
  // The deadline is absolute, so a sleep resumed after a signal does not lengthen the wait.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
  }
}

}  // namespace pc
