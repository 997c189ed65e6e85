// bar: the filled rectangle, one row fill per row.
#include <algorithm>
#include <cstring>
#include <utility>

#include "pc/bgi/library.h"
#include "pc/graphics.h"

using pc::bgi::Library;

void bar(int left, int top, int right, int bottom) {
  Library& lib = pc::bgi::open_library();
  ++lib.bars;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const pc::bgi::Viewport& v = lib.viewport;
  // Into screen coordinates, then clipped to the viewport and the screen.
  left = std::max(left + v.left, std::max(v.left, 0));
  right = std::min(right + v.left, std::min(v.right, 319));
  top = std::max(top + v.top, std::max(v.top, 0));
  bottom = std::min(bottom + v.top, std::min(v.bottom, 199));
  if (left > right || top > bottom) return;
  const std::uint8_t color =
      static_cast<std::uint8_t>(lib.fill_pattern == EMPTY_FILL ? 0 : lib.fill_color);
  const std::size_t width = static_cast<std::size_t>(right - left + 1);
  std::uint8_t* row = pc::vga_window() + top * 320 + left;
  // Rows as wide as the screen lie end to end: one fill covers them all.
  if (width == 320) {
    std::memset(row, color, width * static_cast<std::size_t>(bottom - top + 1));
    return;
  }
  for (int y = top; y <= bottom; ++y, row += 320) std::memset(row, color, width);
}
