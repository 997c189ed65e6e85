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

  // The time since the machine started, in nanoseconds; an entry point's read also spends
  // that entry point's step of virtual time.
  std::int64_t entry() {
    if (virtual_) return virtual_ns_ += kEntryStepNs;
    return real_now() - start_ns_;
  }
  std::int64_t now() const { return virtual_ ? virtual_ns_ : real_now() - start_ns_; }

  // Lets time pass until `ns`: a sleep in real time, a jump in virtual time.
  void pass_until(std::int64_t ns);

 private:
  static std::int64_t real_now();

  bool virtual_;
  std::int64_t start_ns_ = 0;
  std::int64_t virtual_ns_ = 0;
};

}  // namespace pc
