#include "pc/host/picture.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/hardware/rom_font.h"
#include "pc/interrupts/int10_video_bios.h"

namespace pc {

int frame_width(std::uint8_t mode) {
  return is_text_mode(mode) && text_columns(mode) == 80 ? 640 : 320;
}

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

void render_graphics(const Frame& frame, Picture& picture) {
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = dac_pixel(&frame.dac[3 * i]);
  convert_pixels(frame.video.data(), picture.pixels.data(), 320 * 200, colours);
}

// Text cells of 8x8 pixels: 25 rows of 40 or 80 characters, each with an attribute byte
// (foreground in the low four bits, background in the next three).
void render_text(const Frame& frame, Picture& picture) {
  const int columns = text_columns(frame.mode);
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = dac_pixel(&frame.dac[3 * i]);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint8_t* cell = &frame.video[2 * (row * columns + column)];
      const std::uint8_t* rows = glyph(cell[0]);
      const std::uint32_t ink = colours[cell[1] & 0x0F];
      const std::uint32_t paper = colours[(cell[1] >> 4) & 0x07];
      for (int y = 0; y < 8; ++y) {
        std::uint32_t* out = &picture.pixels[(row * 8 + y) * picture.width + column * 8];
        for (int x = 0; x < 8; ++x) out[x] = (rows[y] & (0x80 >> x)) ? ink : paper;
      }
    }
  }
}

// The arrow, 16 rows of 16 pixels: 'X' outline, '.' fill, ' ' transparent.
constexpr const char* kArrow[16] = {
    "X               ", "XX              ", "X.X             ", "X..X            ",
    "X...X           ", "X....X          ", "X.....X         ", "X......X        ",
    "X.......X       ", "X........X      ", "X.....XXXXX     ", "X..X..X         ",
    "X.X X..X        ", "XX  X..X        ", "X    X..X       ", "     XXX        "};

}  // namespace

void draw_cursor(Picture& picture, int x, int y) {
  for (int row = 0; row < 16; ++row) {
    const int py = y + row;
    if (py < 0 || py >= picture.height) continue;
    for (int column = 0; column < 16; ++column) {
      const int px = x + column;
      const char c = kArrow[row][column];
      if (c == ' ' || px < 0 || px >= picture.width) continue;
      picture.pixels[py * picture.width + px] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

void render_frame(const Frame& frame, Picture& picture) {
  picture.width = frame_width(frame.mode);
  picture.height = kFrameHeight;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  if (is_text_mode(frame.mode)) {
    render_text(frame, picture);
  } else {
    render_graphics(frame, picture);
  }
  if (frame.cursor_shown) draw_cursor(picture, frame.cursor_x, frame.cursor_y);
}

}  // namespace pc
