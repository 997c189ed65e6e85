#include "pc/hardware/video_modes.h"

#include "pc/hardware/memory.h"

namespace pc {

namespace {

using Kind = ScreenGeometry::Kind;

// Text is drawn in the card's 8x8 character set, 25 rows of 40 or 80 characters; the
// 40-column modes share the 320x200 picture of mode 13h.
constexpr VideoMode kVideoModes[] = {
    {0x00, {Kind::text, 320, 200, 8, 8}, kTextSegment, 0x8000},             // 40x25 text
    {0x01, {Kind::text, 320, 200, 8, 8}, kTextSegment, 0x8000},             // 40x25 text, colour
    {0x02, {Kind::text, 640, 200, 8, 8}, kTextSegment, 0x8000},             // 80x25 text
    {0x03, {Kind::text, 640, 200, 8, 8}, kTextSegment, 0x8000},             // 80x25 text, colour
    {0x13, {Kind::graphics, 320, 200, 1, 1}, kVgaSegment, kVgaWindowSize},  // 320x200, 256 colours
};

}  // namespace

const VideoMode* find_video_mode(std::uint8_t number) {
  for (const VideoMode& mode : kVideoModes)
    if (mode.number == number) return &mode;
  return nullptr;
}

}  // namespace pc
