// What reaches a program in a real window of the keyboard and the mouse, struck and moved
// by their place through XTest on desktops of three layouts: scan codes from the key's
// place, characters from the layout, every PC key the program's and Right Ctrl's keys the
// host's; the captured mouse moving the driver's own pointer; and nothing left held when
// the window loses the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "window_fixture.h"

namespace {

using mode13_test::SdlWindow;
namespace x_key = mode13_test::x_key;

struct Strike {
  std::vector<int> keys;  // X key codes, held in order
  const char* logged;     // what the program prints for it; empty: nothing
};

struct LayoutCase {
  const char* layout;
  std::vector<Strike> strikes;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.layout;
}

class WindowKeys : public SdlWindow, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowKeys, ReachTheProgramWithTheScanCodeOfThePlaceAndTheCharacterOfTheLayout) {
  open_desktop(1366, 768);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(display_->set_layout(GetParam().layout)) << "setxkbmap could not set the layout";
  start_program(INPUT_LOG);
  // Keys go to the window under the pointer. The driver starts at the middle, (320, 100):
  // only a place away from it shows that the window has taken its first input.
  move_pointer(600, 360);
  ASSERT_TRUE(wait_for_output_ending("mouse 400 100 0\n")) << output();
  // One key at a time, each read before the next is struck. A key that gives nothing is
  // checked by the key after it.
  std::string expected = output();
  for (const Strike& strike : GetParam().strikes) {
    ASSERT_TRUE(input_->strike(strike.keys));
    if (!*strike.logged) continue;
    expected += strike.logged;
    EXPECT_TRUE(wait_for_output_ending(strike.logged))
        << "struck for " << strike.logged << "after:\n"
        << expected;
    ASSERT_EQ(output(), expected);
  }
  // Escape ends the program. No key made a screenshot.
  ASSERT_TRUE(input_->strike({x_key::kEscape}));
  const auto status = program_->wait_for_exit(mode13_test::kPatience);
  ASSERT_TRUE(status) << "still running 10 s after Escape";
  EXPECT_EQ(*status, 0) << errors();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "mode13-0001.png"));
}

using namespace x_key;
constexpr int k0 = 19;  // the X key code of the digit row's 0

INSTANTIATE_TEST_SUITE_P(
    Layouts, WindowKeys,
    ::testing::Values(LayoutCase{"us",
                                 {{{kA}, "key 1E 61\n"},
                                  {{kLeftShift, kF1}, "key 54 00\n"},
                                  {{kLeftCtrl, kLeft}, "key 73 00\n"},
                                  {{kLeftAlt, k1}, "key 78 00\n"},
                                  {{kLeftAlt, kA}, "key 1E 00\n"},
                                  {{kLeftCtrl, kA}, "key 1E 01\n"},
                                  {{kF12}, "key 86 00\n"},
                                  {{kF11}, "key 85 00\n"},
                                  // Right Ctrl's keys are the host's, host action or none.
                                  {{kRightCtrl, kA}, ""},
                                  {{kRightCtrl, kF12}, ""},
                                  {{kLeftShift, kA}, "key 1E 41\n"}}},
                      LayoutCase{"fr",
                                 {{{kQ}, "key 10 61\n"},  // the key marked A
                                  {{kA}, "key 1E 71\n"},  // the key marked Q
                                  {{k2}, "key 03 82\n"},  // é
                                  {{kLeftShift, k2}, "key 03 32\n"},
                                  {{kRightAlt, k0}, "key 0B 40\n"},  // AltGr+à: @
                                  {{kRightAlt, kE}, ""},  // €, which code page 437 lacks
                                  {{kBracketLeft}, ""},   // the dead circumflex...
                                  {{kE}, "key 12 88\n"},  // ...then E: ê
                                  {{kLeftCtrl, kQ}, "key 10 01\n"},  // Ctrl with the key marked A
                                  {{kSpace}, "key 39 20\n"}}},
                      LayoutCase{"de",
                                 {{{kY}, "key 15 7A\n"},            // the key marked Z
                                  {{kBracketLeft}, "key 1A 81\n"},  // ü
                                  {{kLeftShift, kBracketLeft}, "key 1A 9A\n"},
                                  {{kZ}, "key 2C 79\n"}}}),  // the key marked Y
    [](const auto& info) { return std::string(info.param.layout); });

// A desktop may name an X input method that is not running, one the user no longer has.
TEST_F(SdlWindow, KeysTypeTheLayoutsCharactersWhenTheNamedInputMethodIsNotRunning) {
  open_desktop(1366, 768);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(display_->set_layout("fr")) << "setxkbmap could not set the layout";
  start_program(INPUT_LOG, {"XMODIFIERS=@im=absent"});
  move_pointer(600, 360);
  ASSERT_TRUE(wait_for_output_ending("mouse 400 100 0\n")) << output();
  const std::string before = output();
  strike({k2});
  EXPECT_TRUE(wait_for_output_ending("key 03 82\n")) << output();  // é
  strike({kBracketLeft});                                          // the dead circumflex...
  strike({kE});                                                    // ...then E: ê
  EXPECT_TRUE(wait_for_output_ending("key 12 88\n")) << output();
  EXPECT_EQ(output(), before + "key 03 82\nkey 12 88\n");
}

TEST_F(SdlWindow, ACapturedMouseMovesTheDriversOwnPointerWithinItsLimits) {
  start_program(INPUT_LOG);
  move_pointer(600, 360);
  ASSERT_TRUE(wait_for_output_ending("mouse 400 100 0\n")) << output();
  strike({x_key::kP});  // the program places the pointer at (200, 100)
  ASSERT_TRUE(wait_for_output_ending("mouse 200 100 0\n")) << output();

  toggle_capture(true);
  // 30 window pixels are 10 of the picture's, 20 driver units across; 36 down are 10 rows.
  ASSERT_TRUE(input_->move_pointer_by(30, 36));
  EXPECT_TRUE(wait_for_output_ending("mouse 220 110 0\n")) << output();
  strike({x_key::kL});  // limited to 100..300 across, 50..150 down
  ASSERT_TRUE(input_->move_pointer_by(600, -720));
  EXPECT_TRUE(wait_for_output_ending("mouse 300 50 0\n")) << output();
  ASSERT_TRUE(input_->move_pointer_by(-15, 0));
  EXPECT_TRUE(wait_for_output_ending("mouse 290 50 0\n")) << "back from the limit at once";
  ASSERT_TRUE(input_->click(1));
  EXPECT_TRUE(wait_for_output_ending("mouse 290 50 1\nmouse 290 50 0\n")) << output();

  // Let go: the desktop's pointer is followed again, within the program's limits.
  toggle_capture(false);
  move_pointer(150, 360);
  EXPECT_TRUE(wait_for_output_ending("mouse 100 100 0\n")) << output();
}

TEST_F(SdlWindow, LosingTheFocusLetsGoOfTheButtonsHeldAndOfTheCapturedMouse) {
  start_program(INPUT_LOG);
  // Away from the middle, where the driver starts: the window has taken its first input.
  move_pointer(600, 360);
  ASSERT_TRUE(wait_for_output_ending("mouse 400 100 0\n")) << output();
  ASSERT_TRUE(input_->press(3));
  ASSERT_TRUE(wait_for_output_ending("mouse 400 100 2\n")) << output();
  display_->focus_elsewhere();
  EXPECT_TRUE(wait_for_output_ending("mouse 400 100 0\n")) << "the right button stays down";
  ASSERT_TRUE(input_->release(3));

  // Back in the window, with the mouse captured: the focus going lets it go too.
  display_->give_focus(window_);
  move_pointer(480, 360);
  ASSERT_TRUE(wait_for_output_ending("mouse 320 100 0\n")) << output();
  toggle_capture(true);
  ASSERT_TRUE(input_->move_pointer_by(30, 0));
  ASSERT_TRUE(wait_for_output_ending("mouse 340 100 0\n")) << output();
  display_->focus_elsewhere();
  const auto deadline = std::chrono::steady_clock::now() + mode13_test::kPatience;
  while (display_->pointer_grabbed() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(display_->pointer_grabbed()) << "the mouse stays captured";
  move_pointer(150, 360);
  EXPECT_TRUE(wait_for_output_ending("mouse 100 100 0\n")) << "the pointer is not followed";
}

TEST_F(SdlWindow, APointerMovedAsTheFocusGoesFromTheCapturedMouseIsFollowed) {
  start_program(INPUT_LOG);
  move_pointer(600, 360);
  ASSERT_TRUE(wait_for_output_ending("mouse 400 100 0\n")) << output();
  toggle_capture(true);
  ASSERT_TRUE(input_->move_pointer_by(30, 0));
  ASSERT_TRUE(wait_for_output_ending("mouse 420 100 0\n")) << output();
  // The user turns to another program and moves the mouse at once: the motion may come
  // while the window lets go of the mouse.
  display_->focus_elsewhere();
  move_pointer(150, 360);
  EXPECT_TRUE(wait_for_output_ending("mouse 100 100 0\n")) << output();
}

}  // namespace
