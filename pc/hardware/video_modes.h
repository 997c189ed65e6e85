// The video modes of the card and its BIOS: for each mode number, the picture it shows and
// where in memory that picture lies.
#pragma once

#include <cstdint>

#include "pc/host/frame.h"

namespace pc {

struct VideoMode {
  std::uint8_t number;
  ScreenGeometry geometry;
  std::uint16_t segment;  // display memory: A000h for graphics, B800h for colour text
  std::uint32_t size;     // the bytes of that memory the mode uses (text: all its pages)
};

// The mode of `number`, or null for a mode the card does not have.
const VideoMode* find_video_mode(std::uint8_t number);

}  // namespace pc
