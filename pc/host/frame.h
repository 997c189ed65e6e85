// What one scan-out shows: the picture's geometry, a copy of the display memory and of the
// DAC colours, the character set of text modes, and the mouse driver's cursor. Hosts only
// ever see the machine through this.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pc {

// The 256 DAC colour registers: register k at 3k, red, green and blue, each 0 to 63.
using DacColours = std::array<std::uint8_t, 256 * 3>;

// A video mode's picture. Graphics: one byte a pixel, row after row. Text: cells of a
// character and an attribute byte (foreground in the low four bits, background in the next
// three), row after row, each cell drawn from the character set.
struct ScreenGeometry {
  enum class Kind : std::uint8_t { graphics, text };
  Kind kind = Kind::text;
  int width = 0;       // pixels
  int height = 0;      // pixels
  int cell_width = 1;  // text: a character's pixels across and down; graphics: 1
  int cell_height = 1;

  bool text() const { return kind == Kind::text; }
  int columns() const { return width / cell_width; }
  int rows() const { return height / cell_height; }
  // The bytes of display memory the picture is made of.
  int bytes() const { return text() ? columns() * rows() * 2 : width * height; }
};

struct Frame {
  std::uint8_t mode = 0x03;
  ScreenGeometry geometry;
  std::array<std::uint8_t, 0x10000> video{};  // the first geometry.bytes() are shown
  DacColours dac{};
  // Text modes: the card's character set, `cell_height` rows a character, leftmost pixel in
  // bit 7.
  const std::uint8_t* font = nullptr;
  // The machine's speed, one of `speeds` (slowest first, "max" last): hosts show it and
  // let the user change it.
  std::string_view speed = "max";
  std::span<const std::string_view> speeds;
  // The graphics library's calls so far, bars among them, for hosts that report figures.
  std::uint64_t library_calls = 0;
  std::uint64_t bars = 0;
  bool cursor_shown = false;
  int cursor_x = 0;  // the cursor's hot spot in pixels of the picture
  int cursor_y = 0;
};

}  // namespace pc
