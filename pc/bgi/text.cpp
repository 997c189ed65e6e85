// outtextxy: text in the built-in 8x8 font, left to right from the top left corner of the
// first character, in the current colour. Only the set pixels of each glyph are drawn, so
// what lies behind the text shows between its strokes.
#include <cstdint>

#include "pc/bgi/clip.h"
#include "pc/bgi/library.h"
#include "pc/hardware/rom_font.h"
#include "pc/runtime/graphics.h"

namespace {
constexpr int kGlyphSize = 8;
}

using pc::bgi::ClipBox;
using pc::bgi::Library;

void outtextxy(int x, int y, const char* text) {
  const Library& lib = pc::bgi::open_library();
  const ClipBox box = pc::bgi::clip_box(lib);
  const std::int64_t top = box.origin_y + y;
  if (box.empty() || top > box.bottom || top + kGlyphSize - 1 < box.top) return;
  std::int64_t left = box.origin_x + x;
  for (const char* c = text; *c && left <= box.right; ++c, left += kGlyphSize) {
    if (left + kGlyphSize - 1 < box.left) continue;
    const std::uint8_t* rows = pc::glyph(static_cast<unsigned char>(*c));
    for (int r = 0; r < kGlyphSize; ++r)
      for (int col = 0; col < kGlyphSize; ++col)
        if (rows[r] & (0x80 >> col)) box.put(left + col, top + r, lib.color);
  }
}
