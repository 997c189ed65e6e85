// The machine's 8x8 character set, used by the text modes and by the graphics library's
// built-in font: our own drawing of all 256 codes of code page 437, the PC's character set.
// Besides printable ASCII it has the pictures of the control codes (faces, card suits, arrows),
// accented letters and currency signs, shades, box-drawing characters and blocks that join from
// cell to cell, and Greek and mathematical signs. Codes 0 and 255 are blank, as on the PC.
#pragma once

#include <cstdint>

namespace pc {

// The eight rows of character `code`, top row first, the leftmost pixel in bit 7.
const std::uint8_t* glyph(unsigned char code);

}  // namespace pc
