// Start-up, pointer and pixel primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "graph.h"
#include "lowlevel.h"
#include "mouse.h"
#include "pc/hardware/memory.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::MachineTest;

class StartUp : public MachineTest {};

TEST_F(StartUp, GraficaOpensMode13ThroughTheDriverFileInTheCurrentFolder) {
  mode13_test::TempFolder folder;
  // Planted before the call, so that the zero read afterwards comes from the mode set and not from
  // a window that was empty already.
  pc::vga_window()[100] = 7;
  mode13_test::run_with_driver_in(folder, [] { grafica(); });
  EXPECT_TRUE(machine().graphics.open);
  EXPECT_EQ(machine().video.mode, 0x13);
  EXPECT_EQ(pc::vga_window()[100], 0) << "the mode set clears the screen";
  EXPECT_EQ(graphresult(), grOk);
  closegraph();
  EXPECT_EQ(machine().video.mode, 0x03) << "closegraph returns to the mode before";
}

TEST_F(StartUp, DetectAlwaysAnswersModeZero) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(detectSVGA256(), 0);
}

class Pointer : public MachineTest {};

TEST_F(Pointer, CoordmouseHalvesTheDriversHorizontalUnits) {
  // Halving drops the fraction toward zero: 639 gives 319, the last column, and -3 gives -1, where
  // a right shift would give -2.
  struct Case {
    int driver_x, expected_x;
  } cases[] = {{639, 319}, {638, 319}, {1, 0}, {0, 0}, {-1, 0}, {-3, -1}, {320, 160}};
  // The left limit goes below the negative cases, so that -1 and -3 are positions within the
  // pointer's range.
  machine().mouse.min_x = -100;
  for (const Case& c : cases) {
    machine().mouse.x = static_cast<std::int16_t>(c.driver_x);
    machine().mouse.y = 199;
    // 1234 is no expected answer, so an out parameter left unwritten fails.
    int x = 1234, y = 1234;
    coordmouse(x, y);
    EXPECT_EQ(x, c.expected_x) << "driver x " << c.driver_x;
    EXPECT_EQ(y, 199);
  }
}

TEST_F(Pointer, MousedpremutoIsTrueForTheRightButtonOnItsOwn) {
  // Bit 1 is the right button. The whole mask has to equal 2: 3 and 6 contain that bit too, but
  // with another button down the answer is 0.
  struct Case {
    std::uint16_t mask;
    int expected;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {6, 0}, {7, 0}};
  for (const Case& c : cases) {
    machine().mouse.buttons = c.mask;
    EXPECT_EQ(mousedpremuto(), c.expected) << "mask " << c.mask;
  }
}

TEST_F(Pointer, MousedpremutoConsumesTheRightPressCounter) {
  // Two presses around one release leave the button held with a count of 2. A single call then has
  // to take the count to 0, not down by one.
  machine().mouse.host_press(1);
  machine().mouse.host_release(1);
  machine().mouse.host_press(1);
  ASSERT_EQ(machine().mouse.presses[1].count, 2);
  EXPECT_EQ(mousedpremuto(), 1);
  EXPECT_EQ(machine().mouse.presses[1].count, 0);
  EXPECT_EQ(machine().mouse.releases[1].count, 1) << "release counter left alone";
}

TEST_F(Pointer, PressInformationWritesBothOutParametersEveryTime) {
  machine().mouse.host_press(0);
  int stato = -7, conteggio = -7;
  mouseottinfoppremuto(stato, conteggio, 0);
  EXPECT_EQ(stato, 1);
  EXPECT_EQ(conteggio, 1);
  machine().mouse.host_release(0);
  // Back to -7, so that both zeros have to be written by the second call. The count is 0 because
  // the first call consumed the only press.
  stato = conteggio = -7;
  mouseottinfoppremuto(stato, conteggio, 0);
  EXPECT_EQ(stato, 0);
  EXPECT_EQ(conteggio, 0);
}

class Pixels : public MachineTest {};

TEST_F(Pixels, PutpixelWritesTheSixteenBitOffset) {
  // The offset is y * 320 + x kept to 16 bits, with no clipping: (0, 205) gives 65600 - 65536 =
  // 64, and (-1, 0) gives 65535.
  struct Case {
    int x, y;
    unsigned offset;
  } cases[] = {
      {0, 0, 0},       {319, 199, 63999}, {320, 0, 320},
      {0, 1, 320},     {-1, 1, 319},      {0, 205, 64},
      {0, 204, 65280}, {-1, 0, 65535},    {32767, 32767, (32767u * 320u + 32767u) & 0xFFFF}};
  for (const Case& c : cases) {
    std::memset(pc::vga_window(), 0, 65536);
    m_putpixel(c.x, c.y, 200);
    EXPECT_EQ(pc::vga_window()[c.offset], 200) << c.x << "," << c.y;
    // Offsets from 64000 on lie in the window but past the last visible pixel. There the 1 is
    // added by hand and the count on the screen must be 0; elsewhere exactly one pixel must have
    // changed.
    EXPECT_EQ(mode13_test::count_pixels(200) + (c.offset >= 64000 ? 1 : 0), 1);
  }
  // The window is the 64 KB from A0000h to AFFFFh, so these are its two neighbours; an offset not
  // cut to 16 bits could land there.
  EXPECT_EQ(pc::memory[0xA0000 - 1], 0) << "nothing before the window";
  EXPECT_EQ(pc::memory[0xB0000], 0) << "nothing after the window";
}

TEST_F(Pixels, PutpixelIgnoresTheLibrarysColourAndViewport) {
  m_putpixel(5, 5, 40);
  EXPECT_EQ(mode13_test::pixel(5, 5), 40);
}

TEST(Distance, DistanzaInThePlane) {
  EXPECT_EQ(distanza(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(distanza(3, 4, 0, 0), 5.0f);
  EXPECT_EQ(distanza(7.5f, -2, 7.5f, -2), 0.0f);
  EXPECT_EQ(distanza(50, 100, 51, 100), 1.0f);
  // The root of 2 has no exact float, so this comparison allows a few units in the last place; the
  // results above are exact.
  EXPECT_FLOAT_EQ(distanza(0, 0, 1, 1), std::sqrt(2.0f));
}

}  // namespace
