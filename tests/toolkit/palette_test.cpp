// The standard palette, setrgbpalette, and the colour registers through the video BIOS.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "graph.h"
#include "pc/hardware/memory.h"
#include "pc/host/picture.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::MachineTest;

using Palette = std::array<char, 768>;

// One colour as the card's registers hold it, each component 0 to 63. The defaulted comparison is
// what EXPECT_EQ and EXPECT_NE use on whole entries.
struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// Lets a failed expectation print the components as numbers. It has to stay in the namespace of
// Rgb, where GoogleTest's printer finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// The registers lie in one flat array, three bytes each in the order red, green, blue: entry 17 is
// bytes 51 to 53. An index above 255 would read past the end.
Rgb dac_entry(int index) {
  const std::uint8_t* rgb = &pc::machine().video.dac[3 * index];
  return {rgb[0], rgb[1], rgb[2]};
}

// Every register given a value no ramp holds, so an entry left alone shows.
void fill_dac_with_marker() {
  for (int k = 0; k < 256; ++k) pc::machine().video.set_register(k, 7, 11, 13);
}

class StandardPalette : public GraphicsTest {};

TEST_F(StandardPalette, BandJoinsHoldTheLastWrite) {
  fill_dac_with_marker();
  grafica_palette();
  // Mostly the entries on either side of each join, where an off-by-one in a band's start or
  // length shows. Between two joins the expected components move by 2 per entry: red and green are
  // 61 at entry 32 and 61 - 2 * 30 = 1 at entry 62.
  struct Case {
    int entry;
    Rgb color;
  } cases[] = {
      {0, {0, 0, 0}},     {1, {2, 2, 2}},     {30, {60, 60, 60}}, {31, {62, 62, 62}},
      {32, {61, 61, 63}}, {62, {1, 1, 63}},   {63, {0, 0, 63}},   {94, {62, 0, 1}},
      {95, {61, 2, 0}},   {125, {1, 62, 0}},  {126, {0, 63, 0}},  {157, {62, 63, 0}},
      {158, {63, 61, 2}}, {188, {63, 1, 62}}, {189, {63, 0, 63}}, {220, {1, 62, 63}},
      {221, {0, 61, 61}}, {251, {0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(dac_entry(c.entry), c.color) << "entry " << c.entry;
}

TEST_F(StandardPalette, WritesEveryEntryUpTo251AndLeaves252To255Alone) {
  fill_dac_with_marker();
  // The two ends of the untouched range get values of their own, while 253 and 254 keep the
  // marker, so a write to any of the four shows.
  pc::machine().video.set_register(252, 1, 2, 3);
  pc::machine().video.set_register(255, 63, 0, 63);
  grafica_palette();
  for (int k = 0; k <= 251; ++k) EXPECT_NE(dac_entry(k), (Rgb{7, 11, 13})) << "entry " << k;
  EXPECT_EQ(dac_entry(252), (Rgb{1, 2, 3}));
  EXPECT_EQ(dac_entry(253), (Rgb{7, 11, 13}));
  EXPECT_EQ(dac_entry(254), (Rgb{7, 11, 13}));
  EXPECT_EQ(dac_entry(255), (Rgb{63, 0, 63}));
}

TEST_F(StandardPalette, CallingItTwiceGivesTheSameRegisters) {
  grafica_palette();
  // A copy, not a reference: a reference would compare the registers with themselves after the
  // second call.
  const pc::Dac once = pc::machine().video.dac;
  grafica_palette();
  EXPECT_EQ(pc::machine().video.dac, once);
}

TEST_F(StandardPalette, LeavesTheScreenAndTheLibrarysColoursAlone) {
  setcolor(40);
  setfillstyle(SOLID_FILL, 30);
  pc::vga_window()[500] = 9;
  grafica_palette();
  EXPECT_EQ(getcolor(), 40);
  fillsettingstype fill;
  getfillsettings(&fill);
  EXPECT_EQ(fill.color, 30);
  EXPECT_EQ(pc::vga_window()[500], 9);
}

using StandardPaletteDeathTest = MachineTest;

// Built on MachineTest because GraphicsTest would open the library first. EXPECT_EXIT runs the
// call in a child process, so the exit does not end the test run.
TEST_F(StandardPaletteDeathTest, WithoutTheLibraryOpenTheProgramEndsWithStatus255) {
  EXPECT_EXIT(grafica_palette(), testing::ExitedWithCode(255), "");
}

class SetRgbPalette : public GraphicsTest {};

TEST_F(SetRgbPalette, ComponentsKeepTheirLowSixBits) {
  // The high bits are dropped, with no clamping or scaling: 100 is 64 + 36 and is stored as 36,
  // and 128 becomes 0.
  struct Case {
    int red, green, blue;
    Rgb stored;
  } cases[] = {
      {0, 32, 63, {0, 32, 63}},
      {64, 65, 127, {0, 1, 63}},
      {255, 100, 128, {63, 36, 0}},
  };
  for (const Case& c : cases) {
    setrgbpalette(17, c.red, c.green, c.blue);
    EXPECT_EQ(dac_entry(17), c.stored) << "given " << c.red << ", " << c.green << ", " << c.blue;
  }
}

TEST_F(SetRgbPalette, ShowsOnThePixelsOfThatIndexAtTheNextScanOut) {
  pc::vga_window()[2 * 320 + 3] = 200;
  setrgbpalette(200, 63, 0, 0);
  // The pixel was written before its colour changed, so the picture must take the colour from the
  // registers at scan-out. Without this call last_picture would not show the change.
  machine().scan_out();
  const pc::Picture& picture = host().last_picture();
  const std::uint8_t red[3] = {63, 0, 0};
  EXPECT_EQ(picture.pixels[2 * picture.width + 3], pc::dac_pixel(red));
}

// Register k as (k mod 64, 0, 63 - k mod 64).
Palette ramp_palette() {
  // Every component stays within 0 to 63, so the six-bit registers return the buffer unchanged.
  // Register 255 gets (63, 0, 0), as 255 mod 64 is 63.
  Palette p{};
  for (int k = 0; k < 256; ++k) {
    p[3 * k] = static_cast<char>(k % 64);
    p[3 * k + 1] = 0;
    p[3 * k + 2] = static_cast<char>(63 - k % 64);
  }
  return p;
}

class ColourRegisters : public MachineTest {};

TEST_F(ColourRegisters, GetThenSetLeavesEveryRegisterAsItWas) {
  machine().video.set_register(0, 1, 2, 3);
  machine().video.set_register(255, 63, 62, 61);
  const pc::Dac before = machine().video.dac;
  Palette p;
  // 99 does not fit in six bits, so a byte that get_palette failed to write would go back as 35
  // and alter a register. Bytes 0 and 767 checked below are the first and last of the buffer.
  p.fill(99);
  get_palette(p.data());
  set_palette(p.data());
  EXPECT_EQ(machine().video.dac, before);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[767], 61);
}

TEST_F(ColourRegisters, SetThenGetGivesTheBufferBackByteForByte) {
  const Palette first = ramp_palette();
  Palette second;
  second.fill(99);
  Palette given = first;
  set_palette(given.data());
  get_palette(second.data());
  EXPECT_EQ(second, first);
  EXPECT_EQ(given, first) << "set_palette only reads its buffer";
  EXPECT_EQ(dac_entry(255), (Rgb{63, 0, 0}));
}

TEST_F(ColourRegisters, WorkInTextModeGraphicsModeAndWithTheLibraryOpen) {
  struct Case {
    const char* name;
    void (*prepare)();
  } cases[] = {
      {"text mode 03h", [] {}},
      {"mode 13h by the BIOS", [] { pc::machine().video.set_mode(0x13); }},
      {"graphics library open", [] { mode13_test::open_graphics(); }},
  };
  // The cases share one machine and run in order: the first prepares nothing and relies on the
  // mode the fixture starts in.
  for (const Case& c : cases) {
    c.prepare();
    // Clears the ramp left by the previous case, which would otherwise let a set_palette that does
    // nothing pass.
    machine().video.dac.fill(0);
    Palette first = ramp_palette();
    Palette second{};
    set_palette(first.data());
    get_palette(second.data());
    EXPECT_EQ(second, first) << c.name;
  }
}

TEST_F(ColourRegisters, ABufferByteAboveSixtyThreeReadsBackAsItsLowSixBits) {
  Palette p{};
  p[3 * 5] = static_cast<char>(0xFF);      // a negative char: the byte goes unchanged
  p[3 * 5 + 1] = static_cast<char>(0x40);  // 64
  p[3 * 5 + 2] = static_cast<char>(0x7F);
  set_palette(p.data());
  EXPECT_EQ(dac_entry(5), (Rgb{63, 0, 63}));
  Palette back{};
  get_palette(back.data());
  // Bytes 15 to 17 are register 5 again: 0xFF comes back as 63, 0x40 as 0 and 0x7F as 63.
  EXPECT_EQ(back[15], 63);
  EXPECT_EQ(back[16], 0);
  EXPECT_EQ(back[17], 63);
}

}  // namespace
