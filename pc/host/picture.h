// A frame made into 32-bit pixels (0xAARRGGBB) through the DAC colours, with the mouse
// driver's cursor composed over it. Shared by every host and by screenshots.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/host/frame.h"

namespace pc {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row after row
};

// A 6-bit DAC register as a 32-bit pixel.
inline std::uint32_t dac_pixel(const std::uint8_t* rgb) {
  auto widen = [](std::uint8_t v) { return std::uint32_t((v << 2) | (v >> 4)); };
  return 0xFF000000u | widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
}

void render_frame(const Frame& frame, Picture& picture);

// The driver's arrow, its hot spot at the tip (x, y), clipped to the picture.
void draw_cursor(Picture& picture, int x, int y);

}  // namespace pc
