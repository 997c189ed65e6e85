// pieslice: a filled sector of an ellipse whose vertical radius follows the driver's pixel
// aspect, so that it looks circular on the screen, outlined in the current colour.
//
// A pixel (dx, dy) from the centre belongs to the ellipse when it lies inside the one with
// half-axes rx + 1/2 and ry + 1/2: the disc then spans exactly rx pixels either side and
// ry rows above and below, with no lone pixel at its top. It belongs to the sector when its
// angle on the screen (counter-clockwise from the right, degrees) lies from the start to
// the end angle. The outline is every member pixel with a neighbour across or up/down
// outside: the arc, and the two radii when the sector is not the whole disc.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "pc/bgi/clip.h"
#include "pc/bgi/library.h"
#include "pc/runtime/graphics.h"

namespace {

using pc::bgi::ClipBox;
using Wide = unsigned __int128;

struct Ellipse {
  std::int64_t rx = 0, ry = 0;
  int aspect_x = 1, aspect_y = 1;
};

// Exact test against the ellipse of half-axes rx + 1/2, ry + 1/2, in integers:
// (2dx)^2 (2ry+1)^2 + (2dy)^2 (2rx+1)^2 < (2rx+1)^2 (2ry+1)^2. It fits 128 bits while
// both radii are at most 2^30.
constexpr std::int64_t kExactRadius = std::int64_t{1} << 30;

bool inside(const Ellipse& e, std::int64_t dx, std::int64_t dy) {
  const Wide a = static_cast<Wide>(2 * e.rx + 1), b = static_cast<Wide>(2 * e.ry + 1);
  const Wide x = static_cast<Wide>(2 * std::llabs(dx)), y = static_cast<Wide>(2 * std::llabs(dy));
  return x * x * b * b + y * y * a * a < a * a * b * b;
}

// How far row dy reaches either side of the centre; -1 for rows beyond the ellipse.
std::int64_t half_width(const Ellipse& e, std::int64_t dy) {
  if (dy < -e.ry || dy > e.ry) return -1;
  const long double t = static_cast<long double>(dy) / (e.ry + 0.5L);
  const long double reach = (e.rx + 0.5L) * std::sqrt(std::max(0.0L, 1.0L - t * t));
  std::int64_t hw = std::clamp<std::int64_t>(static_cast<std::int64_t>(reach), 0, e.rx);
  if (e.rx <= kExactRadius && e.ry <= kExactRadius) {
    // The estimate can be one off where the edge passes close to a pixel centre.
    while (hw < e.rx && inside(e, hw + 1, dy)) ++hw;
    while (hw > 0 && !inside(e, hw, dy)) --hw;
  }
  return hw;
}

// The angles a pixel must lie between, counter-clockwise from `start`.
struct Sector {
  long double start = 0, span = 360;  // degrees; span 360 is the whole disc
  bool whole() const { return span >= 360; }
};

Sector sector_between(int start_angle, int end_angle) {
  Sector s;
  s.start = ((start_angle % 360) + 360) % 360;
  if (start_angle == end_angle) {
    s.span = 0;
  } else {
    const int span =
        static_cast<int>((((std::int64_t{end_angle} - start_angle) % 360) + 360) % 360);
    s.span = span == 0 ? 360 : span;
  }
  return s;
}

constexpr long double kAngleTolerance = 1e-9L;  // pixels exactly on a radius belong to it
constexpr long double kPi = 3.141592653589793238462643383279502884L;

bool in_sector(const Sector& s, const Ellipse& e, std::int64_t dx, std::int64_t dy) {
  if (s.whole() || (dx == 0 && dy == 0)) return true;
  // On the screen a pixel is aspect_x wide and aspect_y tall; rows grow downwards.
  const long double degrees = std::atan2(static_cast<long double>(-dy) * e.aspect_y,
                                         static_cast<long double>(dx) * e.aspect_x) *
                              180.0L / kPi;
  long double from_start = degrees - s.start;
  while (from_start < -kAngleTolerance) from_start += 360;
  return from_start <= s.span + kAngleTolerance;
}

// Half-widths of rows dy - 1, dy and dy + 1, moved down one row at a time.
struct Rows {
  std::int64_t above, here, below;
  Rows(const Ellipse& e, std::int64_t dy)
      : above(half_width(e, dy - 1)), here(half_width(e, dy)), below(half_width(e, dy + 1)) {}
  void move_to(const Ellipse& e, std::int64_t dy) {
    above = here;
    here = below;
    below = half_width(e, dy + 1);
  }
};

}  // namespace

using pc::bgi::Library;

void pieslice(int x, int y, int start_angle, int end_angle, int radius) {
  const Library& lib = pc::bgi::open_library();
  const ClipBox box = pc::bgi::clip_box(lib);
  if (radius < 0 || box.empty()) return;
  Ellipse e;
  if (const pc::bgi::DriverMode* mode = lib.driver.find(lib.mode)) {
    e.aspect_x = mode->aspect_x;
    e.aspect_y = mode->aspect_y;
  }
  e.rx = radius;
  e.ry = std::int64_t{radius} * e.aspect_x / e.aspect_y;
  const Sector sector = sector_between(start_angle, end_angle);
  const std::int64_t cx = box.origin_x + x, cy = box.origin_y + y;
  const int fill = lib.fill_pattern == EMPTY_FILL ? 0 : lib.fill_color;

  const std::int64_t first = std::max(-e.ry, box.top - cy), last = std::min(e.ry, box.bottom - cy);
  if (first > last) return;
  auto member = [&](std::int64_t hw, std::int64_t dx, std::int64_t dy) {
    return std::llabs(dx) <= hw && in_sector(sector, e, dx, dy);
  };
  Rows rows(e, first);
  for (std::int64_t dy = first; dy <= last; rows.move_to(e, ++dy)) {
    const std::int64_t from = std::max(-rows.here, box.left - cx);
    const std::int64_t to = std::min(rows.here, box.right - cx);
    for (std::int64_t dx = from; dx <= to; ++dx) {
      if (!member(rows.here, dx, dy)) continue;
      const bool edge = !member(rows.here, dx - 1, dy) || !member(rows.here, dx + 1, dy) ||
                        !member(rows.above, dx, dy - 1) || !member(rows.below, dx, dy + 1);
      *box.byte(cx + dx, cy + dy) = static_cast<std::uint8_t>(edge ? lib.color : fill);
      ++*box.drawn;
    }
  }
}
