#include "pc/host/picture.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc {

namespace {

#if defined(__SSE2__)
// One colour, straight from the table into a vector register.
inline __m128i colour_of(const std::uint32_t* colours, std::uint32_t index) {
  return _mm_loadu_si32(&colours[index]);
}

// Four pixels, their indices in a little-endian word.
inline __m128i four_pixels(const std::uint32_t* colours, std::uint32_t w) {
  const __m128i p01 =
      _mm_unpacklo_epi32(colour_of(colours, w & 0xFF), colour_of(colours, (w >> 8) & 0xFF));
  const __m128i p23 =
      _mm_unpacklo_epi32(colour_of(colours, (w >> 16) & 0xFF), colour_of(colours, w >> 24));
  return _mm_unpacklo_epi64(p01, p23);
}

// Four pixels a step: their indices read as one word, each colour loaded into a vector
// register and the four stored at once. The compiler's own vectorising of the plain loop
// moves every index through a vector register and back, which costs half as much again.
void convert_pixels(const std::uint8_t* source, std::uint32_t* target, int count,
                    const std::uint32_t* colours) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    std::uint32_t w;
    std::memcpy(&w, source + i, 4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), four_pixels(colours, w));
  }
  for (; i < count; ++i) target[i] = colours[source[i]];
}
#else
void convert_pixels(const std::uint8_t* source, std::uint32_t* target, int count,
                    const std::uint32_t* colours) {
  for (int i = 0; i < count; ++i) target[i] = colours[source[i]];
}
#endif

// Text cells: each character's glyph rows, foreground in the attribute's low four bits and
// background in the next three.
void text_indices(const Frame& frame, std::uint8_t* out) {
  const ScreenGeometry& g = frame.geometry;
  for (int row = 0; row < g.rows(); ++row) {
    for (int column = 0; column < g.columns(); ++column) {
      const std::uint8_t* cell = &frame.video[2 * (row * g.columns() + column)];
      const std::uint8_t* rows = frame.font + cell[0] * g.cell_height;
      const std::uint8_t ink = cell[1] & 0x0F, paper = (cell[1] >> 4) & 0x07;
      for (int y = 0; y < g.cell_height; ++y) {
        std::uint8_t* line = out + (row * g.cell_height + y) * g.width + column * g.cell_width;
        for (int x = 0; x < g.cell_width; ++x) line[x] = (rows[y] & (0x80 >> x)) ? ink : paper;
      }
    }
  }
}

// The arrow, 16 rows of 16 pixels: 'X' outline, '.' fill, ' ' transparent.
constexpr const char* kArrow[kCursorSize] = {
    "X               ", "XX              ", "X.X             ", "X..X            ",
    "X...X           ", "X....X          ", "X.....X         ", "X......X        ",
    "X.......X       ", "X........X      ", "X.....XXXXX     ", "X..X..X         ",
    "X.X X..X        ", "XX  X..X        ", "X    X..X       ", "     XXX        "};

}  // namespace

void frame_indices(const Frame& frame, std::vector<std::uint8_t>& indices) {
  const ScreenGeometry& g = frame.geometry;
  indices.resize(static_cast<std::size_t>(g.width) * g.height);
  if (g.text()) {
    text_indices(frame, indices.data());
  } else {
    std::memcpy(indices.data(), frame.video.data(), indices.size());
  }
}

CursorPixel cursor_pixel(int x, int y) {
  switch (kArrow[y][x]) {
    case 'X':
      return CursorPixel::outline;
    case '.':
      return CursorPixel::fill;
    default:
      return CursorPixel::none;
  }
}

void draw_cursor(Picture& picture, int x, int y) {
  draw_cursor(picture.pixels.data(), picture.width, picture.height, x, y, 0xFF000000u, 0xFFFFFFFFu);
}

void render_frame(const Frame& frame, Picture& picture) {
  const ScreenGeometry& g = frame.geometry;
  picture.width = g.width;
  picture.height = g.height;
  const int count = g.width * g.height;
  picture.pixels.resize(static_cast<std::size_t>(count));
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = dac_pixel(&frame.dac[3 * i]);
  if (g.text()) {
    frame_indices(frame, picture.indices);
    convert_pixels(picture.indices.data(), picture.pixels.data(), count, colours);
  } else {
    convert_pixels(frame.video.data(), picture.pixels.data(), count, colours);
  }
  if (frame.cursor_shown) draw_cursor(picture, frame.cursor_x, frame.cursor_y);
}

}  // namespace pc
