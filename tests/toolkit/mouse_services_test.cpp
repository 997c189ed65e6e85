// The mouse services: reset, cursor, travel limits, release information and the tests on
// the button mask and the pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lowlevel.h"
#include "mouse.h"
#include "pc/hardware/memory.h"
#include "pc/host/picture.h"
#include "pc/runtime/graphics.h"
#include "support/graphics_fixture.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::MachineTest;

// Gives the tests direct access to the driver behind the toolkit, so that they can prepare its
// state and check what a toolkit call left in it. The mask and the counters can be set apart from
// each other: hold() changes only the mask, while click() adds to the counters.
class MouseServices : public MachineTest {
 protected:
  // Returns a reference, so what a test writes goes into the machine's own driver and not into a
  // copy.
  pc::MouseDriver& mouse() { return machine().mouse; }

  // The driver's button state becomes `mask`, without counting any press or release.
  void hold(std::uint16_t mask) { mouse().buttons = mask; }

  // A press and a release of `button`, counted by the driver.
  void click(int button) {
    // The press comes first, so a click leaves the button up and both its counters one higher.
    mouse().host_press(button);
    mouse().host_release(button);
  }
};

// ---- the button mask against every test ------------------------------------------------

TEST_F(MouseServices, EachTestAcceptsOnlyItsOwnMask) {
  // The whole mask is compared, not one bit of it: with mask 3 the left bit is set, and still
  // neither the left nor the right test accepts it. The release tests accept only mask 0.
  struct Case {
    std::uint16_t mask;
    int sinistro_premuto, destro_premuto, premuto, sinistro_rilasciato, destro_rilasciato;
  } cases[] = {
      // mask   s  d  p  sr dr
      {0, 0, 0, 0, 1, 1},  // nothing down: only the release tests, with a release pending
      {1, 1, 0, 1, 0, 0},  // left alone
      {2, 0, 1, 1, 0, 0},  // right alone
      {3, 0, 0, 0, 0, 0},  // left and right
      {4, 0, 0, 0, 0, 0},  // middle alone
      {5, 0, 0, 0, 0, 0},  // left and middle
      {6, 0, 0, 0, 0, 0},  // right and middle
      {7, 0, 0, 0, 0, 0},  // all three
  };
  for (const Case& c : cases) {
    // Each round needs a fresh release of both buttons; otherwise the release tests would give 0
    // for want of a release, whatever the mask.
    click(0);
    click(1);
    // The mask is set after the clicks, because presses and releases change the driver's button
    // state themselves.
    hold(c.mask);
    EXPECT_EQ(mousespremuto(), c.sinistro_premuto) << "mask " << c.mask;
    EXPECT_EQ(mousedpremuto(), c.destro_premuto) << "mask " << c.mask;
    EXPECT_EQ(mousepremuto(), c.premuto) << "mask " << c.mask;
    EXPECT_EQ(mousesrilasciato(), c.sinistro_rilasciato) << "mask " << c.mask;
    EXPECT_EQ(mousedrilasciato(), c.destro_rilasciato) << "mask " << c.mask;
    // Mask 0 would now let a pending release be reported. A result of 0 shows that the first call
    // had fetched the counter even where it reported nothing.
    hold(0);
    EXPECT_EQ(mousesrilasciato(), 0) << "consumed under mask " << c.mask;
    EXPECT_EQ(mousedrilasciato(), 0) << "consumed under mask " << c.mask;
  }
}

// ---- press counters ---------------------------------------------------------------------

TEST_F(MouseServices, MousepremutoStopsAfterASuccessfulLeftTest) {
  // The right button has one press waiting and is up again, while the left is held, so the mask is
  // 1 and the left test succeeds first.
  click(1);
  mouse().host_press(0);
  EXPECT_EQ(mousepremuto(), 1);
  EXPECT_EQ(mouse().presses[0].count, 0) << "the left press information was fetched";
  EXPECT_EQ(mouse().presses[1].count, 1) << "the right button was never asked about";
}

TEST_F(MouseServices, MousepremutoAsksAboutTheRightButtonWhenTheLeftTestFails) {
  // Mask 1 is left out because it alone makes the left test succeed. With the others both press
  // counters are fetched, and only mask 2 gives 1.
  struct Case {
    std::uint16_t mask;
    int expected;
  } cases[] = {{0, 0}, {2, 1}, {3, 0}, {5, 0}};
  for (const Case& c : cases) {
    click(0);
    click(1);
    hold(c.mask);
    EXPECT_EQ(mousepremuto(), c.expected) << "mask " << c.mask;
    EXPECT_EQ(mouse().presses[0].count, 0) << "mask " << c.mask;
    EXPECT_EQ(mouse().presses[1].count, 0) << "mask " << c.mask;
    EXPECT_EQ(mouse().releases[1].count, 1) << "releases are not touched";
    // The function under test does not fetch releases, so they would pile up from case to case and
    // the count of 1 above would fail in the second round.
    mouse().releases = {};
  }
}

TEST_F(MouseServices, MousespremutoConsumesOnlyTheLeftPressCounter) {
  click(0);
  click(0);
  click(1);
  // Both buttons are up, so the result is 0, yet the left press counter is cleared: asking uses it
  // up whatever the answer.
  EXPECT_EQ(mousespremuto(), 0);
  EXPECT_EQ(mouse().presses[0].count, 0);
  EXPECT_EQ(mouse().presses[1].count, 1);
  EXPECT_EQ(mouse().releases[0].count, 2);
}

// ---- release counters -------------------------------------------------------------------

TEST_F(MouseServices, AReleaseIsReportedOnce) {
  click(0);
  // The first query finds mask 0 and a count of 1, and clears the count; the second finds mask 0
  // and a count of 0.
  EXPECT_EQ(mousesrilasciato(), 1);
  EXPECT_EQ(mousesrilasciato(), 0);
  click(1);
  EXPECT_EQ(mousedrilasciato(), 1);
  EXPECT_EQ(mousedrilasciato(), 0);
}

TEST_F(MouseServices, ALeftReleaseWhileTheRightIsDownIsConsumedUnseen) {
  // The mask stays 2 throughout the left click, so the left release is counted but the query
  // rejects it, and clears the counter all the same.
  mouse().host_press(1);
  click(0);
  EXPECT_EQ(mousesrilasciato(), 0);
  mouse().host_release(1);
  EXPECT_EQ(mousesrilasciato(), 0) << "the release was used up while the right was down";
  EXPECT_EQ(mousedrilasciato(), 1) << "the right button's own release is still there";
  click(0);
  EXPECT_EQ(mousesrilasciato(), 1) << "a fresh release counts again";
}

TEST_F(MouseServices, NoReleaseSinceTheLastQueryGivesNothing) {
  EXPECT_EQ(mousesrilasciato(), 0);
  EXPECT_EQ(mousedrilasciato(), 0);
  // The left button stays down from here, with its press counted and its release counter still 0.
  mouse().host_press(0);
  EXPECT_EQ(mousesrilasciato(), 0) << "a press is not a release";
}

TEST_F(MouseServices, ReleaseInformationWritesBothOutParametersEveryTime) {
  click(1);
  click(1);
  mouse().host_press(0);
  // Neither -7 can come from the driver here, so each check below shows that the call wrote its
  // output.
  int stato = -7, conteggio = -7;
  // The last argument picks the button whose releases are counted. The state covers all buttons,
  // so it is 1 for the held left button although the question is about the right one.
  mouseottinfoprilasciato(stato, conteggio, 1);
  EXPECT_EQ(stato, 1);
  EXPECT_EQ(conteggio, 2);
  stato = conteggio = -7;
  mouseottinfoprilasciato(stato, conteggio, 1);
  EXPECT_EQ(stato, 1);
  EXPECT_EQ(conteggio, 0);
  // Press and release counters are separate: two clicks left two presses, and fetching the
  // releases twice took none of them.
  EXPECT_EQ(mouse().presses[1].count, 2) << "presses are not touched";
}

// ---- the pointer in a rectangle ---------------------------------------------------------

TEST_F(MouseServices, GetmouseIncludesEveryEdgeAndNothingBeyond) {
  // The rectangle from (10, 20) to (30, 40).
  struct Case {
    int x, y;
    int inside;
  } cases[] = {
      {10, 20, 1}, {30, 20, 1}, {10, 40, 1}, {30, 40, 1},  // corners
      {20, 20, 1}, {20, 40, 1}, {10, 30, 1}, {30, 30, 1},  // edges
      {20, 30, 1},                                         // middle
      {9, 30, 0},  {31, 30, 0}, {20, 19, 0}, {20, 41, 0},  // one pixel outside each edge
      {9, 19, 0},  {31, 41, 0}, {0, 0, 0},   {319, 199, 0},
  };
  for (const Case& c : cases) {
    // The position goes through the toolkit, doubled on the way in and halved on the way out, so
    // the rectangle is compared in screen pixels.
    mouseimpostaposizione(c.x, c.y);
    int mx = -99, my = -99;
    EXPECT_EQ(getmouse(10, 20, 30, 40, mx, my), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(mx, c.x) << "written whatever the result";
    EXPECT_EQ(my, c.y) << "written whatever the result";
    // The short form gives no position back but must agree with the long one at every point of the
    // table.
    EXPECT_EQ(getmouse(10, 20, 30, 40), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(MouseServices, GetmouseWithInvertedBoundsIsNeverTrue) {
  struct Case {
    // The first three are the rectangle (10, 20) to (30, 40) with its sides exchanged across,
    // down, or both. The last is inverted by a single pixel across: x would have to be at least 21
    // and at most 20.
    int x, y, x1, y1;
  } cases[] = {{30, 20, 10, 40}, {10, 40, 30, 20}, {30, 40, 10, 20}, {21, 30, 20, 30}};
  // The nine positions are the corners, edge middles and centre of that rectangle, so they would
  // lie inside the first three cases if the bounds were put in order first.
  for (int px : {10, 20, 30}) {
    for (int py : {20, 30, 40}) {
      mouseimpostaposizione(px, py);
      for (const Case& c : cases) {
        int mx = -99, my = -99;
        EXPECT_EQ(getmouse(c.x, c.y, c.x1, c.y1, mx, my), 0)
            << c.x << "," << c.y << "-" << c.x1 << "," << c.y1 << " at " << px << "," << py;
        EXPECT_EQ(mx, px);
        EXPECT_EQ(my, py);
        EXPECT_EQ(getmouse(c.x, c.y, c.x1, c.y1), 0);
      }
    }
  }
}

TEST_F(MouseServices, GetmouseComparesSignedValues) {
  // The pointer is held within its travel limits, so these must reach below zero before it can be
  // placed at (-5, -3).
  mouseimpostafinestra(-100, -50, 319, 199);
  mouseimpostaposizione(-5, -3);
  int mx = 0, my = 0;
  // Taken as an unsigned 16-bit value, -5 would be 65531 and lie far beyond the right edge at 0.
  EXPECT_EQ(getmouse(-10, -10, 0, 0, mx, my), 1);
  EXPECT_EQ(mx, -5);
  EXPECT_EQ(my, -3);
  EXPECT_EQ(getmouse(0, 0, 10, 10), 0);
  // The left bound is one pixel to the right of the pointer, so this fails on x alone.
  EXPECT_EQ(getmouse(-4, -10, 10, 10), 0);
}

// ---- placing the pointer and limiting its travel -----------------------------------------

TEST_F(MouseServices, MouseimpostaposizioneDoublesAcrossAndReadsBack) {
  mouseimpostaposizione(160, 100);
  // The driver counts two units for each screen column and one for each row, so column 160 is 320
  // while row 100 stays 100.
  EXPECT_EQ(mouse().x, 320);
  EXPECT_EQ(mouse().y, 100);
  int x = -1, y = -1;
  coordmouse(x, y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 100);
}

TEST_F(MouseServices, TheDoubledValueIsTheLowSixteenBitsOfTheProduct) {
  // With the widest ranges the driver keeps what it is handed.
  mouse().min_x = -32768;
  // Limits as wide as 16 bits allow keep the driver from clamping, so the value read back is the
  // doubled one as it was passed.
  mouse().max_x = 32767;
  mouse().min_y = -32768;
  mouse().max_y = 32767;
  // Column 20000 doubles to 40000, which is -25536 as a signed 16-bit value. Column 65543 doubles
  // to 131086, and taking off twice 65536 leaves 14.
  struct Case {
    int x;
    int driver_x;
  } cases[] = {{0, 0},          {319, 638},      {-10, -20},       {16383, 32766}, {16384, -32768},
               {20000, -25536}, {-16385, 32766}, {-16384, -32768}, {65536 + 7, 14}};
  for (const Case& c : cases) {
    mouseimpostaposizione(c.x, -7);
    EXPECT_EQ(mouse().x, c.driver_x) << c.x;
    EXPECT_EQ(mouse().y, -7) << "vertical values pass unchanged";
  }
}

TEST_F(MouseServices, MouseimpostafinestraOverTheWholeScreen) {
  mouseimpostafinestra(0, 0, 319, 199);
  EXPECT_EQ(mouse().min_x, 0);
  // The right limit is 319 doubled, so the driver's last unit, 639, lies outside it.
  EXPECT_EQ(mouse().max_x, 638);
  EXPECT_EQ(mouse().min_y, 0);
  EXPECT_EQ(mouse().max_y, 199);
  // Unit 639 is held at 638 and reads as column 319. Unit 1 reads as column 0, because halving
  // drops the remainder.
  struct Case {
    int host_x, host_y;
    int x, y;
  } cases[] = {{0, 0, 0, 0}, {639, 199, 319, 199}, {638, 100, 319, 100}, {1, 1, 0, 1}};
  for (const Case& c : cases) {
    machine().apply(pc::InputEvent::move_to(c.host_x, c.host_y, 640, 200));
    int x = -1, y = -1;
    coordmouse(x, y);
    EXPECT_EQ(x, c.x) << c.host_x;
    EXPECT_EQ(y, c.y) << c.host_y;
  }
}

TEST_F(MouseServices, MouseimpostafinestraKeepsThePointerInsideAtOnce) {
  // This puts the pointer at 600 in driver units, outside the window set next on both axes.
  mouseimpostaposizione(300, 190);
  mouseimpostafinestra(50, 20, 100, 80);
  EXPECT_EQ(mouse().min_x, 100);
  EXPECT_EQ(mouse().max_x, 200);
  EXPECT_EQ(mouse().min_y, 20);
  EXPECT_EQ(mouse().max_y, 80);
  int x = -1, y = -1;
  coordmouse(x, y);
  // Setting the window moves the pointer without any mouse movement: 600 is held at 200, which
  // reads as column 100, and row 190 at 80.
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 80);
  // The same limits hold for a position the program sets: column 10 is 20 units, below the minimum
  // of 100, so it reads back as 50.
  mouseimpostaposizione(10, 10);
  coordmouse(x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 20);
}

TEST_F(MouseServices, MouseimpostafinestraPassesInvertedBoundsForTheDriverToOrder) {
  mouseimpostafinestra(100, 150, 50, 20);
  // The bounds are doubled and passed on as given, 200 and 100 across; the driver takes the
  // smaller as the minimum on each axis.
  EXPECT_EQ(mouse().min_x, 100);
  EXPECT_EQ(mouse().max_x, 200);
  EXPECT_EQ(mouse().min_y, 20);
  EXPECT_EQ(mouse().max_y, 150);
}

// ---- reset and the cursor -----------------------------------------------------------------

TEST_F(MouseServices, MouseinitGivesTheStatusWordAndResets) {
  // The limits, the cursor and the counters are all moved off their reset values first, so that
  // the checks below can fail.
  mouseimpostafinestra(10, 10, 20, 20);
  mostramouse();
  click(0);
  EXPECT_EQ(mouseinit(), -1);
  EXPECT_EQ(mouse().x, 320);
  EXPECT_EQ(mouse().y, 100);
  // The range after a reset ends at 639, one unit further than the 638 that a window over the
  // whole screen gives.
  EXPECT_EQ(mouse().max_x, 639);
  EXPECT_EQ(mouse().presses[0].count, 0);
  EXPECT_FALSE(mouse().cursor_shown());
}

TEST_F(MouseServices, MouseresetResetsTheDriver) {
  mouseimpostaposizione(10, 10);
  mostramouse();
  click(1);
  mousereset();
  int x = -1, y = -1;
  coordmouse(x, y);
  // The driver's centre of 320 units reads back through the toolkit as column 160.
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 100);
  // No button is down, so the pending right release would be reported if the reset had not cleared
  // its counter.
  EXPECT_EQ(mousedrilasciato(), 0);
  EXPECT_FALSE(mouse().cursor_shown());
}

TEST_F(MouseServices, ShowAndHideNest) {
  EXPECT_FALSE(mouse().cursor_shown()) << "hidden from the start";
  mostramouse();
  EXPECT_TRUE(mouse().cursor_shown());
  // Counting hides not yet undone, the cursor starts at one and the first show brings that to
  // zero. These two hides make it two, so it takes two shows before the cursor is seen again.
  nascondimouse();
  nascondimouse();
  mostramouse();
  EXPECT_FALSE(mouse().cursor_shown()) << "one show for two hides";
  mostramouse();
  EXPECT_TRUE(mouse().cursor_shown());
  // The count does not go below zero, so these two shows change nothing and the one hide after
  // them is enough.
  mostramouse();
  mostramouse();
  nascondimouse();
  EXPECT_FALSE(mouse().cursor_shown()) << "extra shows are not saved up";
}

// ---- with no mouse ------------------------------------------------------------------------

TEST_F(MouseServices, WithNoMouseEveryFunctionRunsOnUntouchedRegisters) {
  machine().mouse.installed = false;
  // The click goes straight to the driver object, past the missing mouse service, and leaves a
  // press there that later queries would consume if they reached it.
  click(0);
  // Reset is function 0, so a register that nobody changes reads back as 0, which is also the
  // status word for no mouse.
  EXPECT_EQ(mouseinit(), 0);
  mousereset();
  mostramouse();
  nascondimouse();
  mouseimpostaposizione(10, 10);
  mouseimpostafinestra(0, 0, 5, 5);
  int x = -1, y = -1;
  coordmouse(x, y);
  EXPECT_EQ(x, 0) << "CX as the toolkit left it";
  EXPECT_EQ(y, 0);
  int stato = -1, conteggio = -1;
  mouseottinfoprilasciato(stato, conteggio, 1);
  EXPECT_EQ(stato, 6) << "AX still holds the function number";
  EXPECT_EQ(conteggio, 1) << "BX still holds the button number";
  mouseottinfoppremuto(stato, conteggio, 0);
  EXPECT_EQ(stato, 5);
  EXPECT_EQ(conteggio, 0);
  // The press queries read the leftover function number 5 as the mask, which is neither 1 nor 2.
  // The release queries read 6, which is not 0, so they report nothing either, despite a nonzero
  // count.
  EXPECT_EQ(mousespremuto(), 0);
  EXPECT_EQ(mousedpremuto(), 0);
  EXPECT_EQ(mousepremuto(), 0);
  EXPECT_EQ(mousesrilasciato(), 0);
  EXPECT_EQ(mousedrilasciato(), 0);
  EXPECT_EQ(getmouse(0, 0, 10, 10), 1) << "the pointer reads as (0, 0)";
  EXPECT_EQ(getmouse(1, 1, 10, 10), 0);
  // The driver behind was never reached.
  EXPECT_EQ(mouse().x, 320);
  EXPECT_EQ(mouse().max_x, 639);
  // The press from the click is still counted after all the press queries above.
  EXPECT_EQ(mouse().presses[0].count, 1);
  EXPECT_FALSE(mouse().cursor_shown());
}

// ---- the cursor on the screen -------------------------------------------------------------

class MouseCursorOnScreen : public GraphicsTest {};

// The screen as shown, as text: 'X' black, '#' white, and the DAC colour of each index
// in `legend` by its symbol.
std::string picture_text(const pc::Picture& p, int x0, int y0, int x1, int y1,
                         const std::vector<std::pair<int, char>>& legend) {
  // Both corners are included, so the text has y1 - y0 + 1 lines of x1 - x0 + 1 symbols.
  std::string text;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const std::uint32_t c = p.pixels[y * p.width + x];
      char symbol = c == 0xFF000000u ? 'X' : c == 0xFFFFFFFFu ? '#' : '?';
      // The legend is looked at after black and white and without stopping at a match, so its
      // entries take precedence, the last match winning. A colour that nothing names stays '?'.
      for (const auto& [index, s] : legend) {
        // The DAC holds three bytes for each index. It is read now and not taken from the picture,
        // so the palette must not change between rendering and this call.
        if (c == pc::dac_pixel(&pc::machine().video.dac[3 * index])) symbol = s;
      }
      text += symbol;
    }
    text += '\n';
  }
  return text;
}

TEST_F(MouseCursorOnScreen, TheCapturedScreenIsMemoryWithTheArrowOverIt) {
  setfillstyle(SOLID_FILL, 40);
  bar(0, 0, 319, 199);
  // It starts at the pointer's own pixel, so the arrow covers it down to (110, 60). From (111, 61)
  // on it shows through the part of the arrow's square that has no arrow pixel.
  for (int i = 0; i < 20; ++i) m_putpixel(100 + i, 50 + i, 30);  // a diagonal under the arrow
  mouseimpostaposizione(100, 50);
  mostramouse();
  // The copy is taken with the cursor already shown, so comparing it later covers the capture and
  // the rendering. The whole 65536-byte window is kept, beyond the 64000 bytes on the screen.
  std::vector<std::uint8_t> before(pc::vga_window(), pc::vga_window() + 65536);

  pc::Picture shown;
  pc::render_frame(machine().capture_frame(), shown);

  const std::vector<std::pair<int, char>> legend = {{40, 'o'}, {30, '\\'}};
  // The region starts one pixel above and to the left of the pointer, so its first row and column
  // show that the arrow does not spill over on those sides.
  EXPECT_EQ(picture_text(shown, 99, 49, 118, 68, legend),
            "oooooooooooooooooooo\n"
            "oXoooooooooooooooooo\n"
            "oXXooooooooooooooooo\n"
            "oX#Xoooooooooooooooo\n"
            "oX##Xooooooooooooooo\n"
            "oX###Xoooooooooooooo\n"
            "oX####Xooooooooooooo\n"
            "oX#####Xoooooooooooo\n"
            "oX######Xooooooooooo\n"
            "oX#######Xoooooooooo\n"
            "oX########Xooooooooo\n"
            "oX#####XXXXXoooooooo\n"
            "oX##X##Xoooo\\ooooooo\n"
            "oX#XoX##Xoooo\\oooooo\n"
            "oXXooX##Xooooo\\ooooo\n"
            "oXooooX##Xooooo\\oooo\n"
            "ooooooXXXooooooo\\ooo\n"
            "ooooooooooooooooo\\oo\n"
            "oooooooooooooooooo\\o\n"
            "ooooooooooooooooooo\\\n");

  // Away from the arrow the picture is memory as the DAC shows it.
  const std::uint32_t background = pc::dac_pixel(&machine().video.dac[3 * 40]);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The whole 16 by 16 square is passed over, its see-through pixels included, since the text
      // above has already checked them.
      const bool under_arrow = x >= 100 && x < 116 && y >= 50 && y < 66;
      const bool diagonal = x - 100 == y - 50 && x >= 100 && x < 120;
      if (under_arrow || diagonal) continue;
      // A fatal check stops at the first wrong pixel, where a plain one could report tens of
      // thousands.
      ASSERT_EQ(shown.pixels[y * 320 + x], background) << x << "," << y;
    }
  }
  // And memory itself never saw it.
  EXPECT_EQ(std::memcmp(before.data(), pc::vga_window(), 65536), 0);
  // These are the diagonal's first pixels, which the picture shows as arrow, still in memory with
  // the cursor on. This covers showing the cursor, which happened before the copy was taken.
  EXPECT_EQ(mode13_test::screen_text(99, 49, 104, 53, "40=o 30=\\"),
            "oooooo\n"
            "o\\oooo\n"
            "oo\\ooo\n"
            "ooo\\oo\n"
            "oooo\\o\n");
  // In the picture this pixel is white arrow; in memory it is still the fill colour.
  EXPECT_EQ(getpixel(101, 53), 40u) << "the library reads memory, not the arrow";
}

}  // namespace
