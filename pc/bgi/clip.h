// The library's one clipping rule: what drawing reaches is the viewport within the driver
// mode's screen (or the whole screen when the viewport does not clip), and this is the
// single place where the drawing routines turn screen coordinates into frame-buffer bytes.
// Coordinates are 64-bit here so that callers may offset any int without overflow.
#pragma once

#include <algorithm>
#include <cstdint>

#include "pc/bgi/library.h"
#include "pc/hardware/memory.h"

namespace pc::bgi {

struct ClipBox {
  // Screen coordinates, both ends included.
  std::int64_t left, top, right, bottom;
  // Where the viewport's (0, 0) lies on the screen.
  std::int64_t origin_x, origin_y;
  // The screen's width: the bytes from one row to the next.
  std::int64_t stride;
  // Where the bytes drawn through this box are counted (the library's).
  std::uint64_t* drawn;

  bool empty() const { return left > right || top > bottom; }
  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  // The byte of screen pixel (x, y), which must lie inside the screen.
  std::uint8_t* byte(std::int64_t x, std::int64_t y) const { return vga_window() + y * stride + x; }
  // One pixel at screen coordinates, dropped outside the box.
  void put(std::int64_t x, std::int64_t y, int color) const {
    if (!contains(x, y)) return;
    *byte(x, y) = static_cast<std::uint8_t>(color);
    ++*drawn;
  }
};

inline ClipBox clip_box(const Library& lib) {
  const Viewport& v = lib.viewport;
  ClipBox box{0,      0,     lib.screen_width - 1, lib.screen_height - 1,
              v.left, v.top, lib.screen_width,     &lib.bytes_drawn};
  if (v.clip) {
    box.left = std::max<std::int64_t>(box.left, v.left);
    box.top = std::max<std::int64_t>(box.top, v.top);
    box.right = std::min<std::int64_t>(box.right, v.right);
    box.bottom = std::min<std::int64_t>(box.bottom, v.bottom);
  }
  return box;
}

}  // namespace pc::bgi
