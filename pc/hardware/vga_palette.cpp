// The VGA's default 256-colour palette, built from its layout rather than stored as a table.
#include "pc/hardware/video_card.h"

namespace pc {

namespace {

void put(Dac& dac, int index, int red, int green, int blue) {
  dac[3 * index] = static_cast<std::uint8_t>(red);
  dac[3 * index + 1] = static_cast<std::uint8_t>(green);
  dac[3 * index + 2] = static_cast<std::uint8_t>(blue);
}

// 24 hues around the colour wheel, from blue through magenta, red, yellow, green and cyan
// back towards blue, each channel stepping through five levels from `low` to `high`.
void put_hue_ring(Dac& dac, int first, const int (&level)[5]) {
  const int lo = level[0], hi = level[4];
  int index = first;
  // red rises, with blue full
  for (int i = 0; i < 4; ++i) put(dac, index++, level[i], lo, hi);
  // blue falls, with red full
  for (int i = 0; i < 4; ++i) put(dac, index++, hi, lo, level[4 - i]);
  // green rises, with red full
  for (int i = 0; i < 4; ++i) put(dac, index++, hi, level[i], lo);
  // red falls, with green full
  for (int i = 0; i < 4; ++i) put(dac, index++, level[4 - i], hi, lo);
  // blue rises, with green full
  for (int i = 0; i < 4; ++i) put(dac, index++, lo, hi, level[i]);
  // green falls, with blue full
  for (int i = 0; i < 4; ++i) put(dac, index++, lo, level[4 - i], hi);
}

}  // namespace

Dac default_vga_palette() {
  Dac dac{};
  static constexpr int kEga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) put(dac, i, kEga[i][0], kEga[i][1], kEga[i][2]);

  static constexpr int kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) put(dac, 16 + i, kGreys[i], kGreys[i], kGreys[i]);

  // Three intensities, each in three saturations: full, half and low.
  static constexpr int kRings[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  for (int ring = 0; ring < 9; ++ring) put_hue_ring(dac, 32 + 24 * ring, kRings[ring]);
  // 248 to 255 stay black.
  return dac;
}

}  // namespace pc
