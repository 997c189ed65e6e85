// What a scan-out shows: every pixel through its own DAC colour, and fills that cover whole
// rows at once.
#include <gtest/gtest.h>

#include <cstdint>

#include "pc/runtime/graphics.h"
#include "pc/host/picture.h"
#include "pc/machine.h"
#include "pc/hardware/memory.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::screen_text;

// Register i gets red i & 63 and green i >> 2, a pair no other index shares: 5 and 69 both have
// red 5, but their greens are 1 and 17.
TEST_F(GraphicsTest, EveryPixelOfAScanOutShowsItsOwnDacColour) {
  // Each register a colour of its own, and every index at many places and neighbours.
  for (int i = 0; i < 256; ++i) {
    machine().video.dac[3 * i] = static_cast<std::uint8_t>(i & 63);
    machine().video.dac[3 * i + 1] = static_cast<std::uint8_t>((i >> 2) & 63);
    machine().video.dac[3 * i + 2] = static_cast<std::uint8_t>((i * 5) & 63);
  }
  // One step to the right adds 7, which is odd, so 256 neighbours in a row pass through every
  // index once.
  for (int i = 0; i < 64000; ++i) pc::vga_window()[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
  pc::Picture picture;
  pc::render_frame(machine().capture_frame(), picture);
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);
  int wrong = 0;
  // Mismatches are counted so that a broken frame gives one failure with a number, not thousands.
  for (int i = 0; i < 64000; ++i) {
    const std::uint8_t index = pc::vga_window()[i];
    if (picture.pixels[i] != pc::dac_pixel(&machine().video.dac[3 * index])) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(GraphicsTest, ABarAsWideAsTheScreenFillsItsRowsAndNoMore) {
  setfillstyle(SOLID_FILL, 7);
  // Both ends lie off the screen, so clipping must leave columns 0 to 319 of rows 1 and 2, 640
  // pixels in all.
  bar(-5, 1, 400, 2);
  const char* expected =
      "....\n"
      "####\n"
      "####\n"
      "....\n";
  EXPECT_EQ(screen_text(0, 0, 3, 3, "0=. 7=#"), expected);
  EXPECT_EQ(screen_text(316, 0, 319, 3, "0=. 7=#"), expected);
  EXPECT_EQ(mode13_test::count_pixels(7), 2 * 320);
}

TEST(Clock, OnVirtualTimeEachEntryPointSpendsItsStep) {
  pc::Clock clock(true);
  // The first two calls bring the clock to steps 1 and 2; the third reaches step 3, and equality
  // counts as reached.
  EXPECT_FALSE(clock.entry_reaches(3 * pc::Clock::kEntryStepNs));
  EXPECT_FALSE(clock.entry_reaches(3 * pc::Clock::kEntryStepNs));
  EXPECT_TRUE(clock.entry_reaches(3 * pc::Clock::kEntryStepNs));
  EXPECT_EQ(clock.now(), 3 * pc::Clock::kEntryStepNs);
}

TEST(Clock, OnTheRealClockThePastIsReachedAtTheFirstEntryAndTheFarFutureNever) {
  pc::Clock clock(false);
  EXPECT_TRUE(clock.entry_reaches(clock.now()));
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(clock.entry_reaches(clock.now() + 1'000'000'000));
}

}  // namespace
