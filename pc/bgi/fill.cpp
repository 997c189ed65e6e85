// bar: the filled rectangle, one row fill per row.
#include <utility>

#include "pc/bgi/clip.h"
#include "pc/bgi/library.h"
#include "pc/bgi/row_fill.h"
#include "pc/runtime/graphics.h"

using pc::bgi::ClipBox;
using pc::bgi::Library;

void bar(int left, int top, int right, int bottom) {
  Library& lib = pc::bgi::open_library();
  ++lib.bars;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const ClipBox box = pc::bgi::clip_box(lib);
  // The sums are 64-bit, so no int overflows. With a clipping viewport at 100 to 200, left -10 and
  // right 20 become 90 and 120, then clip to 100 and 120: a width of 21.
  const std::int64_t l = std::max(box.left, box.origin_x + left);
  const std::int64_t r = std::min(box.right, box.origin_x + right);
  const std::int64_t t = std::max(box.top, box.origin_y + top);
  const std::int64_t b = std::min(box.bottom, box.origin_y + bottom);
  if (l > r || t > b) return;
  // An empty fill still paints, with colour 0, over what was there.
  const std::uint8_t color =
      static_cast<std::uint8_t>(lib.fill_pattern == EMPTY_FILL ? 0 : lib.fill_color);
  const auto width = static_cast<std::size_t>(r - l + 1);
  const auto rows = static_cast<std::size_t>(b - t + 1);
  *box.drawn += width * rows;
  pc::bgi::fill_rows(box.byte(l, t), width, rows, box.stride, color);
}
