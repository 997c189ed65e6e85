// What one scan-out shows: the video mode, a copy of the display memory and of the DAC
// colours, and the mouse driver's cursor. Hosts only ever see the machine through this.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Frame {
  std::uint8_t mode = 0x03;
  // Graphics modes: the 64 KiB window at A000h. Text modes: the page at B800h, a character
  // and an attribute byte for each cell.
  std::array<std::uint8_t, 0x10000> video{};
  std::array<std::uint8_t, 768> dac{};  // 256 registers of 6-bit red, green, blue
  bool cursor_shown = false;
  int cursor_x = 0;  // the cursor's hot spot in pixels of the mode's screen
  int cursor_y = 0;
};

// The mode's screen in pixels: 320x200 in mode 13h and the 40-column text modes,
// 640x200 in the 80-column text modes.
int frame_width(std::uint8_t mode);
inline constexpr int kFrameHeight = 200;

}  // namespace pc
