// The machine's 8x8 character set, used by the text modes and by the graphics library's
// built-in font. Our own drawing of the printable ASCII characters 32 to 126; every other
// code shows as a hollow box.
#pragma once

#include <cstdint>

namespace pc {

// The eight rows of character `code`, top row first, the leftmost pixel in bit 7.
const std::uint8_t* glyph(unsigned char code);

}  // namespace pc
