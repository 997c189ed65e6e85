#include "pc/hardware/clock.h"

#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    if (ns > virtual_ns_) virtual_ns_ = ns;
    return;
  }
#ifdef __EMSCRIPTEN__
  // In a page, waiting hands the time to the browser.
  const std::int64_t left = ns - now();
  if (left > 0) emscripten_sleep(static_cast<unsigned>((left + 999'999) / 1'000'000));
  return;
#endif
  const std::int64_t target = ns + start_ns_;
  timespec ts{static_cast<time_t>(target / 1'000'000'000),
              static_cast<long>(target % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
  }
}

}  // namespace pc
