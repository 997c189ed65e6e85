#include "pc/interrupts/int16_keyboard_bios.h"

#include "pc/hardware/registers.h"
#include "pc/machine.h"

namespace pc {

void keyboard_bios_16h(Machine& machine, Registers& regs) {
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
