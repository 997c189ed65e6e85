// line, rectangle, putpixel and getpixel.
//
// A line is the set of pixels nearest to the ideal segment, one per step along its longer
// axis, both ends included. It is always walked from the end with the smaller coordinate on
// that axis, so a line and its reverse cover the same pixels. Clipping picks the steps
// that fall on the screen and computes the first of them directly, so a line from far
// outside costs no more than the part that is visible and no intermediate overflows.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "pc/bgi/clip.h"
#include "pc/bgi/library.h"
#include "pc/runtime/graphics.h"

namespace {

using pc::bgi::ClipBox;
using Wide = __int128;  // i * 2d below reaches 2^67 for ends at opposite int limits

// A line between screen points, in `color`, clipped to `box`.
void draw_line(const ClipBox& box, std::int64_t x1, std::int64_t y1, std::int64_t x2,
               std::int64_t y2, int color) {
  if (box.empty()) return;
  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // Name the axes major (m) and minor (n), and walk the major axis upwards.
  std::int64_t m1 = x_major ? x1 : y1, n1 = x_major ? y1 : x1;
  std::int64_t m2 = x_major ? x2 : y2, n2 = x_major ? y2 : x2;
  if (m2 < m1) {
    std::swap(m1, m2);
    std::swap(n1, n2);
  }
  const std::int64_t major_lo = x_major ? box.left : box.top;
  const std::int64_t major_hi = x_major ? box.right : box.bottom;
  const std::int64_t run = m2 - m1;               // D: steps along the major axis
  const std::int64_t rise = std::llabs(n2 - n1);  // d: total change on the minor axis
  const std::int64_t direction = n2 < n1 ? -1 : 1;

  const std::int64_t first = std::max<std::int64_t>(0, major_lo - m1);
  const std::int64_t last = std::min<std::int64_t>(run, major_hi - m1);
  if (first > last) return;

  // At step i the minor offset is i*d/D rounded to nearest (halves away from the start):
  // floor((2*i*d + D) / (2*D)). Start there exactly, then carry the remainder.
  const std::int64_t denominator = 2 * std::max<std::int64_t>(run, 1);
  const Wide start = Wide{first} * 2 * rise + run;
  std::int64_t offset = static_cast<std::int64_t>(start / denominator);
  std::int64_t remainder = static_cast<std::int64_t>(start % denominator);
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t m = m1 + i, n = n1 + direction * offset;
    if (x_major) {
      box.put(m, n, color);
    } else {
      box.put(n, m, color);
    }
    remainder += 2 * rise;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

}  // namespace

using pc::bgi::Library;

void line(int x1, int y1, int x2, int y2) {
  const Library& lib = pc::bgi::open_library();
  const ClipBox box = pc::bgi::clip_box(lib);
  draw_line(box, box.origin_x + x1, box.origin_y + y1, box.origin_x + x2, box.origin_y + y2,
            lib.color);
}

void rectangle(int left, int top, int right, int bottom) {
  const Library& lib = pc::bgi::open_library();
  const ClipBox box = pc::bgi::clip_box(lib);
  const std::int64_t l = box.origin_x + left, r = box.origin_x + right;
  const std::int64_t t = box.origin_y + top, b = box.origin_y + bottom;
  draw_line(box, l, t, r, t, lib.color);
  draw_line(box, r, t, r, b, lib.color);
  draw_line(box, r, b, l, b, lib.color);
  draw_line(box, l, b, l, t, lib.color);
}

void putpixel(int x, int y, int color) {
  const ClipBox box = pc::bgi::clip_box(pc::bgi::open_library());
  box.put(box.origin_x + x, box.origin_y + y, color & 0xFF);
}

// Outside the viewport there is nothing to read: 0, the background.
unsigned getpixel(int x, int y) {
  const ClipBox box = pc::bgi::clip_box(pc::bgi::open_library());
  const std::int64_t sx = box.origin_x + x, sy = box.origin_y + y;
  if (!box.contains(sx, sy)) return 0u;
  ++*box.drawn;  // a read over the card's bus too
  return *box.byte(sx, sy);
}
