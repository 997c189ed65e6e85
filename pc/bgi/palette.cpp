// setrgbpalette: one DAC colour register, set through the card as the driver does.
#include <cstdint>

#include "pc/bgi/library.h"
#include "pc/machine.h"
#include "pc/runtime/graphics.h"

void setrgbpalette(int color, int red, int green, int blue) {
  pc::bgi::open_library();
  // The driver hands the card bytes: the index as 0 to 255, as setcolor takes it, and each
  // component as a byte, of which the 6-bit DAC keeps the low six bits.
  pc::machine().video.set_register(
      static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>(red & 0xFF),
      static_cast<std::uint8_t>(green & 0xFF), static_cast<std::uint8_t>(blue & 0xFF));
}
