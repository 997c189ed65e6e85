// The speaker's changes on their way from the program's thread to the audio thread: a
// small ring under a lock that each side holds only to put in or take out one change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace pc {

struct ToneChange {
  std::int64_t at_ns = 0;  // when the tone changes
  unsigned hertz = 0;      // the tone from then on; 0 is silence
};

class ToneQueue {
 public:
  static constexpr std::size_t kCapacity = 1024;

  // Adds a change after the others. When the ring is full, the last change takes the new
  // tone instead: so many changes within the stream's delay are shorter than a sample, and
  // the speaker still ends in the program's last tone.
  void push(const ToneChange& change) {
    std::lock_guard lock(mutex_);
    if (size_ == kCapacity) {
      ring_[(head_ + size_ - 1) % kCapacity].hertz = change.hertz;
      return;
    }
    ring_[(head_ + size_) % kCapacity] = change;
    ++size_;
  }

  // The oldest change, if any.
  bool front(ToneChange& change) const {
    std::lock_guard lock(mutex_);
    if (size_ == 0) return false;
    change = ring_[head_];
    return true;
  }

  bool has_pending() const {
    std::lock_guard lock(mutex_);
    return size_ > 0;
  }

  void pop() {
    std::lock_guard lock(mutex_);
    if (size_ == 0) return;
    head_ = (head_ + 1) % kCapacity;
    --size_;
  }

 private:
  mutable std::mutex mutex_;
  std::array<ToneChange, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace pc
