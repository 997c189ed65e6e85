#include "pc/interrupts/int16_keyboard_bios.h"

#include "pc/runtime/dos.h"
#include "pc/machine.h"

namespace pc {

bool KeyboardBuffer::strike(std::uint8_t scan_code, std::uint8_t character) {
  const int next = (tail_ + 1) % kSlots;
  if (next == head_) return false;
  slots_[tail_] = {scan_code, character};
  tail_ = next;
  return true;
}

KeyboardBuffer::Key KeyboardBuffer::take() {
  const Key key = slots_[head_];
  if (!empty()) head_ = (head_ + 1) % kSlots;
  return key;
}

void keyboard_bios_interrupt(Machine& machine, Registers& regs) {
  switch (regs.ax.h()) {
    case 0x00:    // INT 16h AH=00h: wait for a key and take it
    case 0x10: {  // INT 16h AH=10h: the same for the enhanced keyboard
      machine.wait_for_key();
      const KeyboardBuffer::Key key = machine.keyboard.take();
      regs.ax.set_h(key.scan_code);
      regs.ax.set_l(key.character);
      return;
    }
    default:
      return;
  }
}

}  // namespace pc
