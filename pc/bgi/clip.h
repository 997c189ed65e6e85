// The part of the screen that drawing reaches: the viewport within the screen (or the
// whole screen when the viewport does not clip), and the single place where the drawing
// routines turn viewport coordinates into frame-buffer bytes. Coordinates are 64-bit here
// so that callers may offset any int without overflow.
#pragma once

#include <algorithm>
#include <cstdint>

#include "pc/bgi/library.h"
#include "pc/hardware/memory.h"

namespace pc::bgi {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

struct ClipBox {
  // Screen coordinates, both ends included.
  std::int64_t left, top, right, bottom;
  // Where the viewport's (0, 0) lies on the screen.
  std::int64_t origin_x, origin_y;

  bool empty() const { return left > right || top > bottom; }
  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

inline ClipBox clip_box(const Library& lib) {
  const Viewport& v = lib.viewport;
  ClipBox box{0, 0, kScreenWidth - 1, kScreenHeight - 1, v.left, v.top};
  if (v.clip) {
    box.left = std::max<std::int64_t>(box.left, v.left);
    box.top = std::max<std::int64_t>(box.top, v.top);
    box.right = std::min<std::int64_t>(box.right, v.right);
    box.bottom = std::min<std::int64_t>(box.bottom, v.bottom);
  }
  return box;
}

// The byte of screen pixel (x, y), which must lie inside the screen.
inline std::uint8_t* screen_byte(std::int64_t x, std::int64_t y) {
  return vga_window() + y * kScreenWidth + x;
}

// One pixel at screen coordinates, dropped outside the box.
inline void put_screen_pixel(const ClipBox& box, std::int64_t x, std::int64_t y, int color) {
  if (box.contains(x, y)) *screen_byte(x, y) = static_cast<std::uint8_t>(color);
}

}  // namespace pc::bgi
