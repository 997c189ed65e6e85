/*
 * Setting a mode reloads the palette and normally blanks display memory; single DAC registers can
 * be changed afterwards.
 */
#include "pc/hardware/video_card.h"

#include <cstring>

#include "pc/hardware/memory.h"

namespace pc {

VideoCard::VideoCard() : dac(default_vga_palette()) {}

bool VideoCard::set_mode(std::uint8_t mode_and_flags) {
  // Bit 7 is a flag, so 93h looks up mode 13h.
  const VideoMode* requested = find_video_mode(mode_and_flags & 0x7F);
  // An unknown mode returns before anything changes.
  if (!requested) return false;
  mode = requested->number;
  dac = default_vga_palette();
  // The palette has been reset even on this path.
  if (mode_and_flags & 0x80) return true;  // memory kept
  std::uint8_t* memory = far_pointer(requested->segment, 0);
  if (!requested->geometry.text()) {
    std::memset(memory, 0, requested->size);
  } else {
    // Blank cells, light grey on black, in every page.
    for (std::uint32_t cell = 0; cell < requested->size / 2; ++cell) {
      memory[2 * cell] = ' ';
      memory[2 * cell + 1] = 0x07;
    }
  }
  return true;
}

void VideoCard::set_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                             std::uint8_t blue) {
  // Masking wraps rather than clamps: 64 becomes 0.
  dac[3 * index] = red & 0x3F;
  dac[3 * index + 1] = green & 0x3F;
  dac[3 * index + 2] = blue & 0x3F;
}

}  // namespace pc
