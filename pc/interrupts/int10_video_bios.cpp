#include "pc/interrupts/int10_video_bios.h"

#include <cstring>

#include "pc/runtime/dos.h"
#include "pc/hardware/memory.h"

namespace pc {

bool is_text_mode(std::uint8_t mode) {
  return mode <= 0x03;
}
int text_columns(std::uint8_t mode) {
  return mode <= 0x01 ? 40 : 80;
}

VideoCard::VideoCard() : dac(default_vga_palette()) {}

bool VideoCard::set_mode(std::uint8_t mode_and_flags) {
  const std::uint8_t requested = mode_and_flags & 0x7F;
  const bool keep_memory = (mode_and_flags & 0x80) != 0;
  if (!is_text_mode(requested) && requested != 0x13) return false;
  mode = requested;
  dac = default_vga_palette();
  if (keep_memory) return true;
  if (requested == 0x13) {
    std::memset(vga_window(), 0, kVgaWindowSize);
  } else {
    // 32 KiB of text pages: blank cells, light grey on black.
    std::uint8_t* text = far_pointer(kTextSegment, 0);
    for (int cell = 0; cell < 0x4000; ++cell) {
      text[2 * cell] = ' ';
      text[2 * cell + 1] = 0x07;
    }
  }
  return true;
}

void VideoCard::set_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                             std::uint8_t blue) {
  dac[3 * index] = red & 0x3F;
  dac[3 * index + 1] = green & 0x3F;
  dac[3 * index + 2] = blue & 0x3F;
}

void video_bios_interrupt(VideoCard& card, Registers& regs) {
  switch (regs.ax.h()) {
    case 0x00:  // INT 10h AH=00h: set video mode AL
      card.set_mode(regs.ax.l());
      return;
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
    case 0x0F:  // INT 10h AH=0Fh: get video mode into AL, columns into AH
      regs.ax.set_l(card.mode);
      regs.ax.set_h(
          static_cast<std::uint8_t>(is_text_mode(card.mode) ? text_columns(card.mode) : 40));
      regs.bx.set_h(0);
      return;
    default:
      return;
  }
}

}  // namespace pc
