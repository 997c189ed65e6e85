// A frame made into a picture: colour indices, or 32-bit pixels (0xAARRGGBB) through the
// DAC colours, with the mouse driver's cursor composed over it. Shared by every host, by
// screenshots and by recordings.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/host/frame.h"

namespace pc {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row after row
  // A text frame's colour indices on their way to the pixels, kept so that a scan-out
  // allocates nothing.
  std::vector<std::uint8_t> indices;
};

// A 6-bit DAC component on the 8-bit scale, 63 becoming 255.
inline std::uint8_t dac_to_8_bits(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// A DAC register as a 32-bit pixel.
inline std::uint32_t dac_pixel(const std::uint8_t* rgb) {
  return 0xFF000000u | std::uint32_t{dac_to_8_bits(rgb[0])} << 16 |
         std::uint32_t{dac_to_8_bits(rgb[1])} << 8 | dac_to_8_bits(rgb[2]);
}

// The colour index of every pixel of the frame's picture, the cursor left out: graphics as
// display memory holds it, text cells drawn in the frame's character set.
void frame_indices(const Frame& frame, std::vector<std::uint8_t>& indices);

// The frame as 32-bit pixels, the cursor drawn over it when shown.
void render_frame(const Frame& frame, Picture& picture);

// The driver's arrow, 16 by 16 with its hot spot at the top left: each pixel outline, fill
// or neither.
enum class CursorPixel : std::uint8_t { none, outline, fill };
inline constexpr int kCursorSize = 16;
CursorPixel cursor_pixel(int x, int y);

// The arrow with its tip at (x, y) over `pixels`, `width` by `height`, in the colours
// `outline` and `fill`, clipped to the picture.
template <typename Pixel>
void draw_cursor(Pixel* pixels, int width, int height, int x, int y, Pixel outline, Pixel fill) {
  for (int row = 0; row < kCursorSize; ++row) {
    const int py = y + row;
    if (py < 0 || py >= height) continue;
    for (int column = 0; column < kCursorSize; ++column) {
      const int px = x + column;
      const CursorPixel c = cursor_pixel(column, row);
      if (c == CursorPixel::none || px < 0 || px >= width) continue;
      pixels[py * width + px] = c == CursorPixel::outline ? outline : fill;
    }
  }
}

// The arrow in a picture of 32-bit pixels: black outline and white fill.
void draw_cursor(Picture& picture, int x, int y);

}  // namespace pc
