// The graphics library's drawing calls, and the toolkit's panels, buttons and emblem made
// of them, with arbitrary coordinates, colours, radii, angles and strings, in any order. Whatever
// they are given, the calls change nothing but the visible pixels (and the colour registers), and
// each changes only pixels where its figure can lie: bar and putpixel exactly their pixels, the
// others within their bounding boxes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "graph.h"
#include "pc/hardware/memory.h"
#include "pc/machine.h"
#include "pc/runtime/graphics.h"

namespace {

constexpr std::size_t kVisible = 64000;
using Screen = std::array<std::uint8_t, kVisible>;

int detect_mode_0() {
  return 0;
}

struct Opened {
  std::vector<std::uint8_t> memory;  // all of it, as it was with the library just opened
  pc::bgi::Library library;
};

const Opened& open_once() {
  static const Opened opened = [] {
    mode13_fuzz::boot_headless();
    installuserdriver("SVGA256", detect_mode_0);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, MODE13_DRIVER_FOLDER);
    MODE13_FUZZ_CHECK(graphresult() == grOk);
    Opened o;
    o.memory.assign(pc::memory, pc::memory + pc::kMemorySize);
    o.library = pc::machine().graphics;
    return o;
  }();
  return opened;
}

std::uint8_t* screen() {
  return pc::vga_window();
}

// A rectangle of screen pixels, both corners included, in 64 bits so no sum overflows.
struct Box {
  std::int64_t left, top, right, bottom;
  bool holds(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

Box around(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool on_screen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < 320 && y >= 0 && y < 200;
}

// Every pixel that changed since `before` lies in `box`. Rows are compared whole first,
// so a small figure costs little.
void check_changes_within(const Screen& before, const Box& box) {
  for (std::int64_t y = 0; y < 200; ++y) {
    const std::uint8_t* now = screen() + y * 320;
    const std::uint8_t* was = before.data() + y * 320;
    if (std::memcmp(now, was, 320) == 0) continue;
    for (std::int64_t x = 0; x < 320; ++x)
      if (now[x] != was[x]) MODE13_FUZZ_CHECK(box.holds(x, y));
  }
}

class Drawing {
 public:
  explicit Drawing(mode13_fuzz::Input& in) : in_(in) {}

  void step() {
    const std::uint8_t op = in_.byte();
    wide_ = op & 0x80;  // coordinates over the whole int range rather than 16 bits
    std::memcpy(before_.data(), screen(), kVisible);
    const pc::bgi::Library& lib = pc::machine().graphics;
    switch (op % 14) {
      case 0:
        setcolor(number());
        break;
      case 1: {
        const int pattern = in_.byte() % 3;  // 2 is a pattern the library refuses
        setfillstyle(pattern, number());
        break;
      }
      case 2: {
        const int l = coordinate(), t = coordinate(), r = coordinate(), b = coordinate();
        bar(l, t, r, b);
        check_bar(around(l, t, r, b), lib.fill_pattern == EMPTY_FILL ? 0 : lib.fill_color);
        break;
      }
      case 3: {
        const int l = coordinate(), t = coordinate(), r = coordinate(), b = coordinate();
        rectangle(l, t, r, b);
        check_changes_within(before_, around(l, t, r, b));
        check_drawn(l, t, lib.color);
        check_drawn(r, b, lib.color);
        break;
      }
      case 4: {
        const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        line(x1, y1, x2, y2);
        check_changes_within(before_, around(x1, y1, x2, y2));
        check_drawn(x1, y1, lib.color);
        check_drawn(x2, y2, lib.color);
        break;
      }
      case 5: {
        const int x = coordinate(), y = coordinate(), c = number();
        putpixel(x, y, c);
        if (on_screen(x, y))
          before_[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(c);
        MODE13_FUZZ_CHECK(std::memcmp(before_.data(), screen(), kVisible) == 0);
        break;
      }
      case 6: {
        const int x = coordinate(), y = coordinate();
        const unsigned c = getpixel(x, y);
        MODE13_FUZZ_CHECK(c == (on_screen(x, y) ? screen()[y * 320 + x] : 0u));
        break;
      }
      case 7: {
        const int x = coordinate(), y = coordinate();
        const int from = number(), to = number(), radius = coordinate();
        pieslice(x, y, from, to, radius);
        // The vertical radius is the horizontal one scaled by 5/6, so within it.
        const std::int64_t r = std::max(radius, 0);
        check_changes_within(before_, {x - r, y - r, x + r, y + r});
        if (radius < 0) MODE13_FUZZ_CHECK(std::memcmp(before_.data(), screen(), kVisible) == 0);
        break;
      }
      case 8: {
        const int x = coordinate(), y = coordinate(), border = number();
        floodfill(x, y, border);
        // From a border pixel nothing spreads; from any other the fill starts there.
        if (on_screen(x, y)) {
          const std::size_t start = static_cast<std::size_t>(y * 320 + x);
          if (before_[start] == (border & 0xFF))
            MODE13_FUZZ_CHECK(std::memcmp(before_.data(), screen(), kVisible) == 0);
          else
            MODE13_FUZZ_CHECK(screen()[start] ==
                              (lib.fill_pattern == EMPTY_FILL ? 0 : lib.fill_color));
        }
        break;
      }
      case 9: {
        const int x = coordinate(), y = coordinate();
        const std::string text = in_.text(80);
        outtextxy(x, y, text.c_str());
        const std::int64_t width = 8 * static_cast<std::int64_t>(text.size());
        check_changes_within(before_, {x, y, x + width - 1, std::int64_t{y} + 7});
        break;
      }
      case 10: {
        const int c = number(), r = number(), g = number(), b = number();
        setrgbpalette(c, r, g, b);
        const std::uint8_t* rgb = &pc::machine().video.dac[3 * static_cast<std::size_t>(c & 0xFF)];
        MODE13_FUZZ_CHECK(rgb[0] == (r & 0x3F) && rgb[1] == (g & 0x3F) && rgb[2] == (b & 0x3F));
        break;
      }
      case 11: {
        const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        barra(x1, y1, x2, y2);
        break;
      }
      case 12: {
        const int x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
        const std::string title = in_.text(80);
        tasto(x0, y0, x1, y1, title.c_str());
        break;
      }
      case 13:
        emblema(coordinate(), coordinate());
        break;
    }
  }

 private:
  int coordinate() { return wide_ ? static_cast<int>(in_.dword()) : in_.coordinate(); }
  int number() { return static_cast<int>(in_.dword()); }

  // A pixel at an end of a figure on the screen shows the figure's colour.
  void check_drawn(int x, int y, int color) {
    if (on_screen(x, y)) MODE13_FUZZ_CHECK(screen()[y * 320 + x] == (color & 0xFF));
  }

  // bar: exactly the rectangle's pixels on the screen, in the fill colour.
  void check_bar(const Box& box, int color) {
    const std::int64_t left = std::max<std::int64_t>(box.left, 0);
    const std::int64_t right = std::min<std::int64_t>(box.right, 319);
    for (std::int64_t y = 0; y < 200; ++y) {
      std::uint8_t expected[320];
      std::memcpy(expected, before_.data() + y * 320, 320);
      if (y >= box.top && y <= box.bottom && left <= right)
        std::memset(expected + left, color, static_cast<std::size_t>(right - left + 1));
      MODE13_FUZZ_CHECK(std::memcmp(expected, screen() + y * 320, 320) == 0);
    }
  }

  mode13_fuzz::Input& in_;
  bool wide_ = false;
  Screen before_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Opened& opened = open_once();
  std::memcpy(pc::memory, opened.memory.data(), pc::kMemorySize);
  pc::machine().graphics = opened.library;

  mode13_fuzz::Input in(data, size);
  Drawing drawing(in);
  for (int steps = 0; steps < 64 && in.remaining() > 0; ++steps) drawing.step();

  // Nothing but the visible pixels changed, and the library is still open on mode 13h.
  const std::size_t window = pc::linear(pc::kVgaSegment, 0);
  MODE13_FUZZ_CHECK(std::memcmp(pc::memory, opened.memory.data(), window) == 0);
  MODE13_FUZZ_CHECK(std::memcmp(pc::memory + window + kVisible,
                                opened.memory.data() + window + kVisible,
                                pc::kMemorySize - window - kVisible) == 0);
  MODE13_FUZZ_CHECK(pc::machine().graphics.open && pc::machine().video.mode == 0x13);
  return 0;
}
