// A frame made into the picture a host shows: every pixel in its register's colour, text
// cells drawn from the frame's character set, the driver's cursor over them, and the
// pointer's place on the picture.
#include "pc/host/picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "pc/host/pointer.h"

namespace {

using Kind = pc::ScreenGeometry::Kind;

constexpr pc::ScreenGeometry kGraphics{Kind::graphics, 320, 200, 1, 1};
constexpr pc::ScreenGeometry kEightyColumns{Kind::text, 640, 200, 8, 8};

// DAC registers and the 32-bit colours they show as, each 6-bit component widened so
// that 0 stays 0 and 63 becomes 255.
struct Register {
  std::uint8_t index, red, green, blue;
  std::uint32_t shown;
};
constexpr Register kRegisters[] = {
    {0, 0, 0, 0, 0xFF000000},     {1, 63, 63, 63, 0xFFFFFFFF},  {7, 1, 2, 3, 0xFF04080C},
    {40, 63, 0, 0, 0xFFFF0000},   {100, 32, 16, 8, 0xFF824120}, {200, 21, 42, 62, 0xFF55AAFB},
    {254, 0, 63, 31, 0xFF00FF7D}, {255, 5, 10, 20, 0xFF142851},
};

void set_register(pc::Frame& frame, const Register& r) {
  frame.dac[3 * r.index] = r.red;
  frame.dac[3 * r.index + 1] = r.green;
  frame.dac[3 * r.index + 2] = r.blue;
}

TEST(Picture, EveryPixelShowsTheColourOfItsRegister) {
  pc::Frame frame;
  frame.geometry = kGraphics;
  for (const Register& r : kRegisters) set_register(frame, r);
  // Each register at every place of the four-pixel steps, the last pixels included.
  constexpr int kCount = sizeof kRegisters / sizeof kRegisters[0];
  for (int i = 0; i < 64000; ++i) frame.video[i] = kRegisters[(i + i / 320) % kCount].index;
  pc::Picture picture;
  pc::render_frame(frame, picture);
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);
  int wrong = 0;
  for (int i = 0; i < 64000; ++i)
    if (picture.pixels[i] != kRegisters[(i + i / 320) % kCount].shown) ++wrong;
  EXPECT_EQ(wrong, 0);
}

// A character set with one glyph drawn, 'A' as a hollow square, and the rest blank.
std::array<std::uint8_t, 256 * 8> test_font() {
  std::array<std::uint8_t, 256 * 8> font{};
  const std::uint8_t square[8] = {0xF0, 0x90, 0x90, 0xF0, 0, 0, 0, 0};
  for (int row = 0; row < 8; ++row) font['A' * 8 + row] = square[row];
  return font;
}

// The picture's pixels in a rectangle as text, one character a colour.
std::string picture_text(const pc::Picture& p, int x0, int y0, int x1, int y1, std::uint32_t ink,
                         std::uint32_t paper) {
  std::string text;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const std::uint32_t c = p.pixels[y * p.width + x];
      text += c == ink           ? '#'
              : c == paper       ? '.'
              : c == 0xFF000000u ? 'X'
              : c == 0xFFFFFFFFu ? 'o'
                                 : '?';
    }
    text += '\n';
  }
  return text;
}

TEST(Picture, EightyColumnTextIsDrawnFromTheFramesCharactersWithTheCursorOverIt) {
  const auto font = test_font();
  pc::Frame frame;
  frame.geometry = kEightyColumns;
  frame.font = font.data();
  set_register(frame, {1, 0, 0, 42, 0});     // blue paper
  set_register(frame, {14, 63, 63, 21, 0});  // yellow ink
  for (int cell = 0; cell < 80 * 25; ++cell) {
    frame.video[2 * cell] = ' ';
    frame.video[2 * cell + 1] = 0x1E;  // yellow on blue
  }
  frame.video[2 * 79] = 'A';         // the last column of the first row
  frame.video[2 * (24 * 80)] = 'A';  // the first column of the last row
  frame.cursor_shown = true;
  frame.cursor_x = 634;  // over the last cell of the first row, cut at the picture's edge
  frame.cursor_y = 2;
  pc::Picture picture;
  pc::render_frame(frame, picture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 200);
  const std::uint32_t ink = 0xFFFFFF55, paper = 0xFF0000AA;
  EXPECT_EQ(picture_text(picture, 628, 0, 639, 7, ink, paper),
            "....####....\n"
            "....#..#....\n"
            "....#.X#....\n"
            "....##XX....\n"
            "......XoX...\n"
            "......XooX..\n"
            "......XoooX.\n"
            "......XooooX\n")
      << "'A' in the last cell, the arrow's tip at (634, 2)";
  EXPECT_EQ(picture_text(picture, 0, 192, 7, 199, ink, paper),
            "####....\n"
            "#..#....\n"
            "#..#....\n"
            "####....\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST(Pointer, TheMiddleOfTheHostPixelPicksThePixelShownUnderIt) {
  struct Case {
    double at, start, length;
    int pixels, pixel;
  } cases[] = {
      {0, 0, 960, 320, 0},     {2, 0, 960, 320, 0},     {3, 0, 960, 320, 1},
      {959, 0, 960, 320, 319}, {302, 0, 720, 200, 84},   // 3.6 window rows a row
      {-5, 0, 720, 200, 0},    {800, 0, 720, 200, 199},  // beyond the picture: its edge
      {100, 80, 640, 320, 10}, {79, 80, 640, 320, 0},    // a picture between bars
      {10, 0, 0, 320, 0},      {10, 0, 100, 0, 0},       // no picture yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(pc::pixel_under(c.at, c.start, c.length, c.pixels), c.pixel)
        << c.at << " on " << c.length << " from " << c.start << ", " << c.pixels << " pixels";
}

}  // namespace
