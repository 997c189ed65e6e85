/*
 * A ring of slots: strike writes at the tail, take reads at the head.
 */
#include "pc/hardware/keyboard_buffer.h"

namespace pc {

bool KeyboardBuffer::strike(std::uint8_t scan_code, std::uint8_t character) {
  const int next = (tail_ + 1) % kSlots;
  // One slot stays unused, since equal indices mean empty.
  if (next == head_) return false;
  slots_[tail_] = {scan_code, character};
  tail_ = next;
  return true;
}

KeyboardBuffer::Key KeyboardBuffer::take() {
  if (empty()) return {};
  const Key key = slots_[head_];
  head_ = (head_ + 1) % kSlots;
  return key;
}

}  // namespace pc
