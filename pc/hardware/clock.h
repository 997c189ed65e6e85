// The machine's clock. In real time it reads the host's monotonic clock; in virtual time
// (the headless host) it stands still but for a fixed step at each entry point and the full
// length of each wait, so that the same input gives the same run every time.
//
// Paced (a period PC's speed): the clock advances by the work charged to it, what that PC
// would have taken, instead of the entry step; in real time it runs ahead of the real clock
// by at most a millisecond, and the machine sleeps until the real clock catches up.
#pragma once

#include <cstdint>

namespace pc {

class Clock {
 public:
  // Virtual time that one entry point into the machine takes.
  static constexpr std::int64_t kEntryStepNs = 1000;

  explicit Clock(bool virtual_time);

  // How far the paced clock may run ahead of the real clock before the machine sleeps:
  // sleeping for less would be lost in the timer's slack.
  static constexpr std::int64_t kLeadBeforeSleepNs = 1'000'000;
  // How far the paced clock may fall behind the real clock and still catch up.
  static constexpr std::int64_t kLagLimitNs = 50'000'000;

  bool is_virtual() const { return virtual_; }

  // Paces the clock by the work charged to it, or stops doing so.
  void set_paced(bool paced);
  bool paced() const { return paced_; }
  // Adds `ns` of charged work to a paced clock; in real time, sleeps when that has put it a
  // millisecond or more ahead of the real clock.
  void charge(std::int64_t ns);

  // An entry point: whether the clock has reached `deadline_ns`. In virtual time this spends
  // the entry point's step, unless the clock is paced by charged work instead.
  bool entry_reaches(std::int64_t deadline_ns) {
    if (virtual_) return (virtual_ns_ += paced_ ? 0 : kEntryStepNs) >= deadline_ns;
    if (paced_) return now() >= deadline_ns;
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
    // Entry points come a microsecond apart in a busy loop. Within a few microseconds of the
    // last read, the time-stamp counter (a third of the clock read's cost) answers instead:
    // a deadline is then seen at most that much late.
    const std::uint64_t tsc = __builtin_ia32_rdtsc();
    if (tsc - last_read_tsc_ < kTscTicksBetweenReads) return false;
    last_read_tsc_ = tsc;
#endif
    return real_now() - start_ns_ >= deadline_ns;
  }
  std::int64_t now() const {
    if (virtual_) return virtual_ns_;
    const std::int64_t real = real_now() - start_ns_;
    return paced_ && paced_ns_ > real ? paced_ns_ : real;
  }

  // Lets time pass until `ns`: a sleep in real time, a jump in virtual time.
  void pass_until(std::int64_t ns);

 private:
  static std::int64_t real_now();

  // 50000 ticks: 20 µs at 2.5 GHz, never more than 50 µs on a counter of 1 GHz or faster.
  static constexpr std::uint64_t kTscTicksBetweenReads = 50'000;

  // Sleeps until the real clock reads `ns`.
  void sleep_until(std::int64_t ns) const;

  bool virtual_;
  bool paced_ = false;
  std::int64_t start_ns_ = 0;
  std::int64_t virtual_ns_ = 0;
  std::int64_t paced_ns_ = 0;  // real time, paced: the machine time the charged work reached
  [[maybe_unused]] std::uint64_t last_read_tsc_ = 0;  // x86-64 only
};

}  // namespace pc
