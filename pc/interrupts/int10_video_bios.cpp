#include "pc/interrupts/int10_video_bios.h"

#include "pc/hardware/registers.h"
#include "pc/machine.h"

namespace pc {

void video_bios_10h(Machine& machine, Registers& regs) {
  VideoCard& card = machine.video;
  switch (regs.ax.h()) {
    case 0x00:  // INT 10h AH=00h: set video mode AL
      // Display memory cleared unless bit 7 is set: each byte over the card's bus.
      if (card.set_mode(regs.ax.l()) && !(regs.ax.l() & 0x80))
        machine.graphics.bytes_drawn += card.current().size;
      return;
    case 0x0F: {  // INT 10h AH=0Fh: get video mode into AL, columns into AH, page 0 into BH
      const ScreenGeometry& screen = card.current().geometry;
      regs.ax.set_l(card.mode);
      regs.ax.set_h(static_cast<std::uint8_t>(screen.text() ? screen.columns() : screen.width / 8));
      regs.bx.set_h(0);
      return;
    }
    case 0x10:
      switch (regs.ax.l()) {
        case 0x10:  // INT 10h AX=1010h: set DAC register BX to DH red, CH green, CL blue
          card.set_register(regs.bx.l(), regs.dx.h(), regs.cx.h(), regs.cx.l());
          return;
        case 0x15: {  // INT 10h AX=1015h: read DAC register BX into DH, CH, CL
          const std::uint8_t* rgb = &card.dac[3 * regs.bx.l()];
          regs.dx.set_h(rgb[0]);
          regs.cx.set_h(rgb[1]);
          regs.cx.set_l(rgb[2]);
          return;
        }
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace pc
