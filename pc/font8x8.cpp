// Placeholder until the character set is drawn: every code is a hollow box.
#include "pc/font8x8.h"

namespace pc {

const std::uint8_t* glyph(unsigned char) {
  static constexpr std::uint8_t kBox[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
  return kBox;
}

}  // namespace pc
