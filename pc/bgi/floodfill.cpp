// floodfill: fills the region holding a point, spreading across and up/down only, up to
// pixels of the border colour or the edge of the viewport.
//
// The region is a set of runs: in each row, maximal stretches without a border pixel.
// A run is filled whole the moment it is found (one row fill), so a run is either wholly
// done or untouched, and one mark at its left end says which. Runs still to be looked
// past wait on an explicit stack, never on the call stack, so no region is too large.
// The marks carry a generation number, so no table is cleared between calls; they are the
// library's, so a fresh machine starts with fresh marks.
#include <string.h>  // memrchr

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pc/bgi/clip.h"
#include "pc/bgi/library.h"
#include "pc/bgi/row_fill.h"
#include "pc/runtime/graphics.h"

namespace {

using pc::bgi::ClipBox;
using pc::bgi::FloodFillState;
using Pending = FloodFillState::Pending;

class RegionFiller {
 public:
  RegionFiller(const ClipBox& box, FloodFillState& state, std::uint8_t border, std::uint8_t fill)
      : box_(box),
        marks_(state.marks),
        generation_(state.generation),
        pending_(state.pending),
        left_(static_cast<int>(box.left)),
        right_(static_cast<int>(box.right)),
        top_(static_cast<int>(box.top)),
        bottom_(static_cast<int>(box.bottom)),
        border_(border),
        fill_(fill) {
    marks_.resize(static_cast<std::size_t>(box.stride * (box.bottom + 1)));
    if (++generation_ == 0) {  // wrapped: old marks could match again
      std::fill(marks_.begin(), marks_.end(), 0);
      generation_ = 1;
    }
    pending_.clear();
  }

  void fill_from(int x, int y) {
    if (*box_.byte(x, y) == border_) return;
    const int a = run_start(y, x), b = run_end(y, x);
    take(y, a, b);
    pending_.push_back({y, a, b, +1});
    pending_.push_back({y, a, b, -1});
    while (!pending_.empty()) {
      const Pending p = pending_.back();
      pending_.pop_back();
      scan(p);
    }
  }

 private:
  std::uint8_t* row(int y) const { return box_.byte(0, y); }

  int run_start(int y, int x) const {
    const void* hit = memrchr(row(y) + left_, border_, static_cast<std::size_t>(x - left_ + 1));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row(y)) + 1 : left_;
  }
  int run_end(int y, int x) const {
    const void* hit = std::memchr(row(y) + x, border_, static_cast<std::size_t>(right_ - x + 1));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row(y)) - 1 : right_;
  }

  // Fills run [a, b] of row y unless it was filled already; true when it was new.
  bool take(int y, int a, int b) {
    std::uint32_t& mark = marks_[static_cast<std::size_t>(y * box_.stride + a)];
    if (mark == generation_) return false;
    mark = generation_;
    pc::bgi::fill_rows(row(y) + a, static_cast<std::size_t>(b - a + 1), 1, 0, fill_);
    *box_.drawn += static_cast<std::uint64_t>(b - a + 1);
    return true;
  }

  // Finds and fills the runs of row p.y + p.dir that touch p.left..p.right.
  void scan(const Pending& p) {
    const int y = p.y + p.dir;
    if (y < top_ || y > bottom_) return;
    const std::uint8_t* pixels = row(y);
    int x = p.left;
    while (x <= p.right) {
      while (x <= p.right && pixels[x] == border_) ++x;
      if (x > p.right) break;
      // Past the first, a run begins right after a border pixel.
      const int a = x == p.left ? run_start(y, x) : x;
      const int b = run_end(y, x);
      if (take(y, a, b)) {
        pending_.push_back({y, a, b, p.dir});
        // Where the new run reaches past its parent, the parent's row needs a look too.
        if (a < p.left) pending_.push_back({y, a, p.left - 1, -p.dir});
        if (b > p.right) pending_.push_back({y, p.right + 1, b, -p.dir});
      }
      x = b + 2;  // b + 1 is a border pixel or past the edge
    }
  }

  const ClipBox& box_;
  std::vector<std::uint32_t>& marks_;
  std::uint32_t& generation_;
  std::vector<Pending>& pending_;
  int left_, right_, top_, bottom_;
  std::uint8_t border_, fill_;
};

}  // namespace

using pc::bgi::Library;

// A start outside the viewport fills nothing: there is no region to hold it.
void floodfill(int x, int y, int border) {
  Library& lib = pc::bgi::open_library();
  const ClipBox box = pc::bgi::clip_box(lib);
  const std::int64_t sx = box.origin_x + x, sy = box.origin_y + y;
  if (!box.contains(sx, sy)) return;
  const int fill = lib.fill_pattern == EMPTY_FILL ? 0 : lib.fill_color;
  RegionFiller filler(box, lib.flood_fill, static_cast<std::uint8_t>(border & 0xFF),
                      static_cast<std::uint8_t>(fill));
  filler.fill_from(static_cast<int>(sx), static_cast<int>(sy));
}
