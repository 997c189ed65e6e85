// The machine's clock. In real time it reads the host's monotonic clock; in virtual time
// (the headless host) it stands still but for a fixed step at each entry point and the full
// length of each wait, so that the same input gives the same run every time.
#pragma once

#include <cstdint>

namespace pc {

class Clock {
 public:
  // Virtual time that one entry point into the machine takes.
  static constexpr std::int64_t kEntryStepNs = 1000;

  explicit Clock(bool virtual_time);

  bool is_virtual() const { return virtual_; }

  // An entry point: whether the clock has reached `deadline_ns`. In virtual time this spends
  // the entry point's step.
  bool entry_reaches(std::int64_t deadline_ns) {
    if (virtual_) return (virtual_ns_ += kEntryStepNs) >= deadline_ns;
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
    return virtual_ ? virtual_ns_ : real_now() - start_ns_;
  }

  // Lets time pass until `ns`: a sleep in real time, a jump in virtual time.
  void pass_until(std::int64_t ns);

 private:
  static std::int64_t real_now();

  // 50000 ticks: 20 µs at 2.5 GHz, never more than 50 µs on a counter of 1 GHz or faster.
  static constexpr std::uint64_t kTscTicksBetweenReads = 50'000;

  bool virtual_;
  std::int64_t start_ns_ = 0;
  std::int64_t virtual_ns_ = 0;
  [[maybe_unused]] std::uint64_t last_read_tsc_ = 0;  // x86-64 only
};

}  // namespace pc
