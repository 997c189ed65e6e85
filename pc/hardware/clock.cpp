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

void Clock::set_paced(bool paced) {
  if (paced == paced_) return;
  if (!virtual_) {
    // Paced from where the clock stands; unpaced only once the real clock has caught up,
    // so that the machine's time never goes back.
    if (paced) paced_ns_ = now();
    if (!paced) sleep_until(paced_ns_);
  }
  paced_ = paced;
}

void Clock::charge(std::int64_t ns) {
  if (virtual_) {
    virtual_ns_ += ns;
    return;
  }
  const std::int64_t real = real_now() - start_ns_;
  paced_ns_ += ns;
  // Behind the real clock (a sleep that woke late, a busy host), the work catches up without
  // sleeping, so that the pace holds on average; a host slower than the period PC falls
  // behind it no further than this.
  if (paced_ns_ < real - kLagLimitNs) paced_ns_ = real - kLagLimitNs;
  if (paced_ns_ - real >= kLeadBeforeSleepNs) sleep_until(paced_ns_);
}

void Clock::pass_until(std::int64_t ns) {
  if (virtual_) {
    if (ns > virtual_ns_) virtual_ns_ = ns;
    return;
  }
  sleep_until(ns);
  if (paced_ && ns > paced_ns_) paced_ns_ = ns;
}

void Clock::sleep_until(std::int64_t ns) const {
#ifdef __EMSCRIPTEN__
  // In a page, waiting hands the time to the browser.
  const std::int64_t left = ns - (real_now() - start_ns_);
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
