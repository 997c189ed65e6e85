// The keyboard's buffer of struck keys, as the BIOS keeps it: each key waits as a scan code
// and a character code, and like the PC's 32-byte buffer it holds at most 15 keys.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class KeyboardBuffer {
 public:
  static constexpr int kCapacity = 15;

  struct Key {
    std::uint8_t scan_code = 0;
    std::uint8_t character = 0;
  };

  // A key from the keyboard; dropped when the buffer is full, as on the PC.
  bool strike(std::uint8_t scan_code, std::uint8_t character);
  bool empty() const { return head_ == tail_; }
  int size() const { return (tail_ - head_ + kSlots) % kSlots; }
  // The oldest key, taken out; an empty key when none waits.
  Key take();

 private:
  static constexpr int kSlots = kCapacity + 1;
  std::array<Key, kSlots> slots_{};
  int head_ = 0;
  int tail_ = 0;
};

}  // namespace pc
