// The mouse driver behind interrupt 33h, and its cursor composed over the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pc/hardware/memory.h"
#include "pc/host/picture.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::MachineTest;

// The returned registers start as the arguments, so a register the driver does not write comes
// back as passed. The tests use this both to read results and to prove that a call left a register
// alone.
Registers mouse_call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                     std::uint16_t dx = 0) {
  Registers regs;
  regs.ax.x = ax;
  regs.bx.x = bx;
  regs.cx.x = cx;
  regs.dx.x = dx;
  intr(0x33, regs);
  return regs;
}

// Wraps a signed coordinate into 16 bits, so -20 travels as 0xFFEC. The driver reads it back as
// signed, which is what lets the tests pass negative positions and ranges.
std::uint16_t word(int value) {
  return static_cast<std::uint16_t>(value);
}

class MouseDriver : public MachineTest {
 protected:
  pc::MouseDriver& mouse() { return machine().mouse; }

  // Moves everything a reset puts back away from its reset value.
  void disturb() {
    // The fields are written directly, not through functions 7 and 8, so the pointer has to be put
    // inside the new ranges by hand: 150 lies in 100..200 and 15 in 10..20.
    mouse().min_x = 100;
    mouse().max_x = 200;
    mouse().min_y = 10;
    mouse().max_y = 20;
    mouse().x = 150;
    mouse().y = 15;
    // Zero is the counter's shown state; any deeper hide leaves the cursor hidden.
    mouse().visibility = 0;
    mouse().host_press(0);
    mouse().host_release(0);
    mouse().host_press(2);
    mouse().host_release(2);
    // Button 1 is pressed and left down on purpose: the reset test expects mask 2 after the reset
    // and then releases it.
    mouse().host_press(1);
  }
};

TEST_F(MouseDriver, ResetAndSoftwareResetRestoreTheStartingState) {
  for (const std::uint16_t function : {0x0000, 0x0021}) {
    disturb();
    const Registers out = mouse_call(function);
    EXPECT_EQ(out.ax.x, 0xFFFF) << "function " << function;
    EXPECT_EQ(out.bx.x, 3) << "three buttons";
    EXPECT_EQ(mouse().x, 320) << "centre of the screen";
    EXPECT_EQ(mouse().y, 100);
    EXPECT_EQ(mouse().min_x, 0);
    EXPECT_EQ(mouse().max_x, 639);
    EXPECT_EQ(mouse().min_y, 0);
    EXPECT_EQ(mouse().max_y, 199);
    EXPECT_FALSE(mouse().cursor_shown());
    for (int b = 0; b < pc::MouseDriver::kButtons; ++b) {
      EXPECT_EQ(mouse().presses[b].count, 0) << "button " << b;
      EXPECT_EQ(mouse().releases[b].count, 0) << "button " << b;
    }
    // A button held through the reset is still down, and its release still counts.
    EXPECT_EQ(mouse_call(0x0003).bx.x, 2);
    // This also lifts button 1 before the next pass, where disturb() has to press it afresh.
    mouse().host_release(1);
    EXPECT_EQ(mouse_call(0x0006, 1).bx.x, 1);
  }
}

TEST_F(MouseDriver, ResetHidesTheCursorWhateverTheCounter) {
  // The cursor starts one hide deep, so two more make three. If the reset kept that depth, the
  // single show below would not be enough to bring the cursor back.
  mouse_call(0x0002);
  mouse_call(0x0002);
  mouse_call(0x0000);
  mouse_call(0x0001);
  EXPECT_TRUE(mouse().cursor_shown()) << "one show after a reset shows it";
}

TEST_F(MouseDriver, WithNoDriverEveryFunctionLeavesRegistersAndStateAlone) {
  mouse().installed = false;
  // The host side still counts this press with no driver installed. Function 5 would consume the
  // count and function 0 would clear it, so finding it at 1 after the loop shows that neither did
  // its work.
  mouse().host_press(0);
  for (const std::uint16_t function :
       {0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0021}) {
    // The arguments differ from one another and from the starting state, so a function that did
    // run would show: function 4, for one, would carry the pointer off to the far corner.
    const Registers out = mouse_call(function, 0x1111, 0x2222, 0x3333);
    EXPECT_EQ(out.ax.x, function);
    EXPECT_EQ(out.bx.x, 0x1111) << "function " << function;
    EXPECT_EQ(out.cx.x, 0x2222) << "function " << function;
    EXPECT_EQ(out.dx.x, 0x3333) << "function " << function;
  }
  EXPECT_EQ(mouse().x, 320);
  EXPECT_EQ(mouse().y, 100);
  EXPECT_EQ(mouse().max_x, 639);
  EXPECT_EQ(mouse().presses[0].count, 1);
  EXPECT_FALSE(mouse().cursor_shown());
}

// Each step depends on the depth left by the one before. The second show must leave the depth at
// zero: had it piled up, the hide after it would still leave the cursor on screen.
TEST_F(MouseDriver, ShowAndHideNestLikeACounterThatStopsAtZero) {
  struct Step {
    std::uint16_t function;
    bool shown_after;
  } steps[] = {
      {0x0001, true},  {0x0001, true},  {0x0002, false}, {0x0001, true},   // shows never pile up
      {0x0002, false}, {0x0002, false}, {0x0001, false}, {0x0001, true},   // two hides, two shows
      {0x0002, false}, {0x0002, false}, {0x0002, false}, {0x0001, false},  // three deep
      {0x0001, false}, {0x0001, true},
  };
  int i = 0;
  for (const Step& s : steps) {
    mouse_call(s.function);
    EXPECT_EQ(mouse().cursor_shown(), s.shown_after) << "step " << i;
    ++i;
  }
}

TEST_F(MouseDriver, PositionReadsBackWithTheButtonMask) {
  mouse().host_press(0);
  mouse().host_press(2);
  mouse_call(0x0004, 0, 123, 45);
  const Registers out = mouse_call(0x0003);
  // One bit a button, counted from button 0: 1 for the left and 4 for button 2 make 5.
  EXPECT_EQ(out.bx.x, 5);
  EXPECT_EQ(out.cx.x, 123);
  EXPECT_EQ(out.dx.x, 45);
}

// Coordinates are signed, so -1, sent as 0xFFFF, lands on 0 and not on 639. Each axis is clamped
// by itself: (320, 250) keeps its 320 and only the row is pulled up to 199.
TEST_F(MouseDriver, SetPositionKeepsThePointerInsideTheRanges) {
  struct Case {
    int cx, dx;
    int x, y;
  } cases[] = {
      {0, 0, 0, 0},       {639, 199, 639, 199}, {640, 200, 639, 199}, {-1, -1, 0, 0},
      {32767, 0, 639, 0}, {-32768, 50, 0, 50},  {320, 250, 320, 199},
  };
  for (const Case& c : cases) {
    mouse_call(0x0004, 0, word(c.cx), word(c.dx));
    EXPECT_EQ(mouse().x, c.x) << c.cx << "," << c.dx;
    EXPECT_EQ(mouse().y, c.y) << c.cx << "," << c.dx;
  }
  mouse_call(0x0007, 0, 100, 200);
  mouse_call(0x0008, 0, word(-20), 20);
  // Both coordinates lie below the new ranges, 100..200 across and -20..20 down, so the pointer
  // stops at the low end of each.
  mouse_call(0x0004, 0, 50, word(-30));
  EXPECT_EQ(mouse().x, 100);
  EXPECT_EQ(mouse().y, -20) << "ranges may reach below 0";
}

// The two limits are sorted before use, so 200,100 means the same as 100,200. A pointer left
// outside moves to the nearer limit without waiting for motion: from 320, the range 100..200 pulls
// it to 200 and 400..500 pushes it to 400.
TEST_F(MouseDriver, RangesTakeEitherOrderAndPullThePointerInAtOnce) {
  struct Case {
    std::uint16_t function;
    int cx, dx;
    int low, high;
    int pointer;  // where the pointer, at 320 across and 100 down before, ends up
  } cases[] = {
      {0x0007, 100, 200, 100, 200, 200}, {0x0007, 200, 100, 100, 200, 200},
      {0x0007, 400, 500, 400, 500, 400}, {0x0007, 0, 638, 0, 638, 320},
      {0x0007, -50, -10, -50, -10, -10}, {0x0008, 150, 120, 120, 150, 120},
      {0x0008, 0, 50, 0, 50, 50},        {0x0008, 90, 110, 90, 110, 100},
  };
  for (const Case& c : cases) {
    // The reset returns the pointer to (320, 100) and opens both ranges, so no case inherits the
    // limits of the one before.
    mouse_call(0x0000);
    mouse_call(c.function, 0, word(c.cx), word(c.dx));
    const bool across = c.function == 0x0007;
    EXPECT_EQ(across ? mouse().min_x : mouse().min_y, c.low) << c.cx << "," << c.dx;
    EXPECT_EQ(across ? mouse().max_x : mouse().max_y, c.high) << c.cx << "," << c.dx;
    const Registers out = mouse_call(0x0003);
    // The register is read as signed, since a pointer held at -10 comes back as 0xFFF6.
    EXPECT_EQ(static_cast<std::int16_t>(across ? out.cx.x : out.dx.x), c.pointer)
        << c.cx << "," << c.dx;
    EXPECT_EQ(static_cast<std::int16_t>(across ? out.dx.x : out.cx.x), across ? 100 : 320)
        << "the other axis stays";
  }
}

TEST_F(MouseDriver, PressAndReleaseInformationIsReportedOnceAndCleared) {
  // Left pressed at (10, 20), released at (30, 40), pressed again at (50, 60) and held.
  mouse_call(0x0004, 0, 10, 20);
  mouse().host_press(0);
  mouse_call(0x0004, 0, 30, 40);
  mouse().host_release(0);
  mouse_call(0x0004, 0, 50, 60);
  mouse().host_press(0);
  mouse().host_press(1);

  // Left is down again and button 1 is down too, giving mask 1 + 2 = 3. The count covers both left
  // presses, but only the place of the later one is kept.
  Registers out = mouse_call(0x0005, 0);
  EXPECT_EQ(out.ax.x, 3) << "the mask of the moment";
  EXPECT_EQ(out.bx.x, 2);
  EXPECT_EQ(out.cx.x, 50) << "the last press";
  EXPECT_EQ(out.dx.x, 60);
  out = mouse_call(0x0005, 0);
  EXPECT_EQ(out.bx.x, 0) << "consumed";
  EXPECT_EQ(out.cx.x, 50) << "the place stays";

  out = mouse_call(0x0006, 0);
  EXPECT_EQ(out.bx.x, 1) << "releases are counted apart from presses";
  EXPECT_EQ(out.cx.x, 30);
  EXPECT_EQ(out.dx.x, 40);
  EXPECT_EQ(mouse_call(0x0006, 0).bx.x, 0);

  EXPECT_EQ(mouse_call(0x0005, 1).bx.x, 1) << "each button has its own counter";
  EXPECT_EQ(mouse_call(0x0006, 1).bx.x, 0);
  EXPECT_EQ(mouse_call(0x0005, 2).bx.x, 0);
}

// Only a change of state counts: a press of a button already down, or a release of one already up,
// is ignored.
TEST_F(MouseDriver, ARepeatedPressOrReleaseIsNotCountedTwice) {
  mouse().host_press(0);
  mouse().host_press(0);
  mouse().host_release(0);
  mouse().host_release(0);
  EXPECT_EQ(mouse_call(0x0005, 0).bx.x, 1);
  EXPECT_EQ(mouse_call(0x0006, 0).bx.x, 1);
}

TEST_F(MouseDriver, AnUnknownButtonReportsNothingAndTouchesNoCounter) {
  mouse().host_press(0);
  // 3 is the first number past the three buttons, and 0xFFFF would be -1 if taken as signed, so
  // both ends of the check are tried. AX still carries the mask.
  for (const std::uint16_t button : {3, 0xFFFF}) {
    const Registers out = mouse_call(0x0005, button, 7, 7);
    EXPECT_EQ(out.ax.x, 1);
    EXPECT_EQ(out.bx.x, 0);
  }
  EXPECT_EQ(mouse().presses[0].count, 1);
}

TEST_F(MouseDriver, HostMovementIsKeptInsideTheRanges) {
  mouse_call(0x0007, 0, 100, 300);
  mouse_call(0x0008, 0, 50, 150);
  struct Case {
    int host_x, host_y;
    int x, y;
  } cases[] = {{200, 100, 200, 100}, {0, 0, 100, 50},    {639, 199, 300, 150},
               {100, 150, 100, 150}, {300, 49, 300, 50}, {-40, 500, 100, 150}};
  for (const Case& c : cases) {
    // A 640x200 picture matches the driver's units one to one, so the host's pixels can be
    // compared directly with the limits.
    machine().apply(pc::InputEvent::move_to(c.host_x, c.host_y, 640, 200));
    EXPECT_EQ(mouse().x, c.x) << c.host_x << "," << c.host_y;
    EXPECT_EQ(mouse().y, c.y) << c.host_x << "," << c.host_y;
  }
}

TEST_F(MouseDriver, AScriptedMoveArrivesAtTheNextScanOutInsideTheRanges) {
  mouse_call(0x0007, 0, 0, 400);
  pc::InputScript script;
  std::string error;
  // An assertion and not an expectation, because the next lines use the first parsed event.
  ASSERT_TRUE(pc::parse_input_script("0 move 300 20\n", "s", script, error));  // 600 units
  host().add(script.events[0]);
  machine().scan_out();
  const Registers out = mouse_call(0x0003);
  EXPECT_EQ(out.cx.x, 400);
  EXPECT_EQ(out.dx.x, 20);
}

// The driver's cursor over the picture: the arrow's pixels as text, 'X' its outline, '#' its
// fill, 'o' the screen behind it.
class MouseCursor : public MouseDriver {
 protected:
  static constexpr std::uint8_t kScreen = 40;

  void SetUp() override {
    // The base set-up has to come first, as the mode is set on the machine it boots. The fill
    // covers the 320 x 200 = 64000 pixels of mode 13h, one byte each.
    MouseDriver::SetUp();
    ASSERT_TRUE(machine().video.set_mode(0x13));
    std::memset(pc::vga_window(), kScreen, 64000);
  }

  // Composes the picture straight from the machine's present state, with no scan-out, so no host
  // input is taken in between.
  pc::Picture picture() {
    pc::Picture p;
    pc::render_frame(machine().capture_frame(), p);
    return p;
  }

  // Both corners are inclusive. The screen's colour is looked up in the palette, three bytes an
  // entry, and tested first, so entry 40 must be neither black nor white. Any other colour becomes
  // '?', which no expected text contains.
  std::string picture_text(const pc::Picture& p, int x0, int y0, int x1, int y1) {
    const std::uint32_t screen = pc::dac_pixel(&machine().video.dac[3 * kScreen]);
    std::string text;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const std::uint32_t c = p.pixels[y * p.width + x];
        text += c == screen ? 'o' : c == 0xFF000000u ? 'X' : c == 0xFFFFFFFFu ? '#' : '?';
      }
      text += '\n';
    }
    return text;
  }
};

TEST_F(MouseCursor, ATipInTheCornerIsClippedToThePicture) {
  mouse_call(0x0004, 0, 636, 196);  // pixel (318, 196)
  mouse_call(0x0001);
  const pc::Picture p = picture();
  // The window starts two pixels left of the tip and two above it, so the tip is the third
  // character of the third row. Only two columns and four rows of the arrow fit.
  EXPECT_EQ(picture_text(p, 316, 194, 319, 199),
            "oooo\n"
            "oooo\n"
            "ooXo\n"
            "ooXX\n"
            "ooX#\n"
            "ooX#\n");
}

TEST_F(MouseCursor, AHiddenCursorOrNoDriverLeavesThePictureAsMemoryHasIt) {
  mouse_call(0x0001);
  mouse_call(0x0002);
  const std::string blank = picture_text(picture(), 0, 0, 319, 199);
  EXPECT_EQ(blank.find_first_not_of("o\n"), std::string::npos);
  mouse_call(0x0001);
  EXPECT_NE(picture_text(picture(), 0, 0, 319, 199), blank) << "shown now";
  // The counter still says shown here, so it is the missing driver alone that keeps the cursor
  // out.
  mouse().installed = false;
  EXPECT_EQ(picture_text(picture(), 0, 0, 319, 199), blank);
}

TEST_F(MouseCursor, TheHeadlessScanOutShowsTheCursorWhereThePointerIs) {
  mouse_call(0x0001);
  mouse_call(0x0004, 0, 20, 10);
  // The scan-out must follow the driver calls, because last_picture() holds what the host was
  // handed then. Unit 20 across is pixel 10, one in from the window's left edge at 9.
  machine().scan_out();
  const pc::Picture& p = host().last_picture();
  EXPECT_EQ(picture_text(p, 9, 9, 12, 11),
            "oooo\n"
            "oXoo\n"
            "oXXo\n");
}

}  // namespace
