// The library's current colour and fill style, and the screen's extent.
#include "pc/bgi/library.h"
#include "pc/runtime/graphics.h"

using pc::bgi::Library;

void setcolor(int color) {
  // Only the low byte is kept, so 256 selects 0 and -1 selects 255.
  pc::bgi::open_library().color = color & 0xFF;
}

int getcolor() {
  return pc::bgi::open_library().color;
}

void setfillstyle(int pattern, int color) {
  Library& lib = pc::bgi::open_library();
  // A pattern other than these two leaves the earlier style whole, colour included, and only sets
  // the result code.
  if (pattern != EMPTY_FILL && pattern != SOLID_FILL) {
    lib.result = grError;
    return;
  }
  lib.fill_pattern = pattern;
  lib.fill_color = color & 0xFF;
}

void getfillsettings(fillsettingstype* settings) {
  const Library& lib = pc::bgi::open_library();
  // The caller owns the struct, which must exist: the pointer is used unchecked.
  settings->pattern = lib.fill_pattern;
  settings->color = lib.fill_color;
}

int getmaxx() {
  return pc::bgi::open_library().viewport.right;
}

int getmaxy() {
  return pc::bgi::open_library().viewport.bottom;
}
