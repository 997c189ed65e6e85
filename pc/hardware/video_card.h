// The VGA card: its current video mode and the 256 DAC colour registers of 6-bit red, green
// and blue.
#pragma once

#include <array>
#include <cstdint>

#include "pc/hardware/video_modes.h"

namespace pc {

using Dac = DacColours;

struct VideoCard {
  std::uint8_t mode = 0x03;  // the machine starts in 80x25 colour text
  Dac dac{};

  VideoCard();

  // The current mode's entry of the mode table.
  const VideoMode& current() const { return *find_video_mode(mode); }

  // Sets a mode as the BIOS does: the default palette, and display memory cleared unless
  // bit 7 is set. Returns false for a mode the card does not have.
  bool set_mode(std::uint8_t mode_and_flags);

  // One DAC register; a component above 63 keeps its low six bits, as the 6-bit DAC does.
  void set_register(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
};

// The palette that a mode set loads: 16 EGA colours, 16 greys, 216 hues in three
// intensities and saturations, and 8 black.
Dac default_vga_palette();

}  // namespace pc
