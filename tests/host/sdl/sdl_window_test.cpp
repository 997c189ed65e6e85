// The built demo in a real window on a virtual X display, driven as a user drives it, with
// the environment a user has (no SDL variable set): the window's size on two desktops, its
// title and picture, the pointer over it, screenshots, a resized window, fullscreen, and
// the two ways it ends. Keys, the captured mouse and the focus: window_input_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "window_fixture.h"

namespace {

using mode13_test::Box;
using mode13_test::kPatience;
using mode13_test::Rgb;
using mode13_test::RgbImage;
using mode13_test::SdlWindow;
using mode13_test::VirtualDisplay;
namespace x_key = mode13_test::x_key;
using std::chrono::milliseconds;

constexpr Rgb kPointerRed = mode13_test::kPointerRed;

bool lit(const Rgb& c) {
  return c.r || c.g || c.b;
}
bool light_grey(const Rgb& c) {
  return c.r > 0 && c.r == c.g && c.g == c.b;
}
using mode13_test::reddish;

TEST_F(SdlWindow, OpensAt960By720WithTheWholeAreaAFourToThreePictureTitledWithTheProgram) {
  start_demo();
  const auto size = display_->size_of(window_);
  EXPECT_EQ(size.width, 960) << "the largest multiple of 320x240 on a 1366x768 desktop";
  EXPECT_EQ(size.height, 720);
  // The program's name, and the machine's speed once the first frame has told it.
  const auto deadline = std::chrono::steady_clock::now() + mode13_test::kPatience;
  while (display_->title_of(window_) != "mode13 \u2014 repelled-line \u2014 max" &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(display_->title_of(window_), "mode13 \u2014 repelled-line \u2014 max");

  // Outside the working area the pointer pixel stays where it was drawn: the window's
  // corners carry the pointer to the picture's corners, (0, 0) and (319, 199).
  point_at(0, 0);
  point_at(959, 719);
  const RgbImage image = wait_for_picture("both corners red", [](const RgbImage& i) {
    return i.at(0, 0) == kPointerRed && i.at(959, 719) == kPointerRed;
  });
  EXPECT_EQ(bounding_box(image, lit, whole(image)), (Box{0, 0, 959, 719}));

  // One screen pixel is 3 window pixels wide and 3.6 tall: 1.2 times as tall as wide.
  const Box corner{0, 0, 20, 20};
  EXPECT_EQ(bounding_box(image, reddish, corner).width(), 3);
  double coverage = 0;
  for (int y = 0; y <= 20; ++y) coverage += image.at(1, y).r / 255.0;
  EXPECT_NEAR(coverage, 3.6, 0.1);

  // The row of points takes columns 50 to 268 of 320.
  const Box points = bounding_box(image, light_grey, whole(image));
  EXPECT_EQ(points.x0, 50 * 3);
  EXPECT_EQ(points.x1, 269 * 3 - 1);
}

struct StartingSize {
  int desktop_width, desktop_height;
  const char* setting;  // empty: none
  int width, height;
  bool told;  // a line says that the asked size does not fit
};

// "1000x500", to name a case by its window.
template <typename Case>
std::string window_name(const Case& c) {
  return std::to_string(c.width) + "x" + std::to_string(c.height);
}

void PrintTo(const StartingSize& c, std::ostream* out) {
  *out << c.desktop_width << "x" << c.desktop_height << " " << c.setting;
}

class SdlWindowStart : public SdlWindow, public ::testing::WithParamInterface<StartingSize> {};

TEST_P(SdlWindowStart, OpensAtTheLargestSizeThatFitsTheDesktopOrTheOneAsked) {
  const StartingSize& c = GetParam();
  open_desktop(c.desktop_width, c.desktop_height);
  if (HasFatalFailure()) return;
  start_demo(*c.setting ? std::vector<std::string>{c.setting} : std::vector<std::string>{});
  const auto size = display_->size_of(window_);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
  const std::string told = c.told ? std::string(c.setting) + " asks for a" : "";
  const std::string err = errors();
  EXPECT_EQ(err.find(told) != std::string::npos, true) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.told ? 1 : 0) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, SdlWindowStart,
    ::testing::Values(StartingSize{1366, 768, "", 960, 720, false},
                      StartingSize{1366, 768, "MODE13_SCALE=2", 640, 480, false},
                      StartingSize{1366, 768, "MODE13_SCALE=4", 960, 720, true},
                      StartingSize{800, 600, "", 640, 480, false},
                      StartingSize{800, 600, "MODE13_SCALE=1", 320, 240, false},
                      StartingSize{800, 600, "MODE13_SCALE=3", 640, 480, true}),
    [](const auto& info) {
      const StartingSize& c = info.param;
      return "On" + std::to_string(c.desktop_width) + "x" + std::to_string(c.desktop_height) +
             (*c.setting ? "AskingFor" + std::string(c.setting + 13) : "") + "Opens" +
             window_name(c);
    });

TEST_F(SdlWindow, ShowsOneWindowThatStays) {
  open_desktop(1366, 768);
  if (HasFatalFailure()) return;
  display_->watch_windows_shown();
  start_demo();
  point_at(480, 300);
  EXPECT_EQ(display_->windows_shown(), 1) << "a window flashed up before the one that stays";
  EXPECT_TRUE(display_->window_shown(window_));
}

TEST_F(SdlWindow, HidesTheDesktopPointerOverTheWindowOnly) {
  start_demo();
  point_at(480, 300);
  EXPECT_TRUE(display_->pointer_invisible());
  ASSERT_TRUE(input_->move_pointer_on_screen(5, 5)) << "the pointer could not be moved";
  EXPECT_FALSE(display_->pointer_invisible()) << "the check itself sees no pointer anywhere";
}

struct PointerCase {
  int window_x, window_y;  // in the 960x720 window, 3 x 3.6 window pixels a screen pixel
  int x, y;                // the screen pixel under it
};

TEST_F(SdlWindow, APointerMoveReachesTheDriverAsThePixelUnderThePointer) {
  start_demo();
  // The pixel under a window pixel is the one its middle lies on: where a window row
  // shows parts of two rows of the screen, the pointer is on the one shown most.
  const PointerCase cases[] = {
      {480, 300, 160, 83},   // (480.5 / 3, 300.5 / 3.6) = (160.2, 83.5)
      {483, 302, 161, 84},   // 302.5 / 3.6 = 84.03: row 302 is 61% row 84
      {482, 298, 160, 82},   // 298.5 / 3.6 = 82.9
      {482, 301, 160, 83},   // 301.5 / 3.6 = 83.75
      {30, 36, 10, 10},      // the working area's top left
      {932, 686, 310, 190},  // and its bottom right
      {929, 683, 309, 189},  // (309.8, 189.9)
  };

  int number = 0;
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer at (" << c.window_x << ", " << c.window_y << ")");
    point_at(c.window_x, c.window_y);
    const RgbImage shot = screenshot(++number);
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 200);
    EXPECT_EQ(places_of(shot, kPointerRed),
              "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
  }
}

struct ResizeCase {
  int width, height;                 // the window
  Box picture;                       // the 4:3 picture in it, centred between black bars
  int inside_x, inside_y, x, y;      // a window point over the picture, and its screen pixel
  int bar_x, bar_y, edge_x, edge_y;  // a point over a bar, and the edge pixel it gives
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height;
}

class SdlWindowResized : public SdlWindow, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(SdlWindowResized, KeepsTheAspectAndMapsThePointerThroughThePicture) {
  const ResizeCase& c = GetParam();
  start_demo();
  display_->resize(window_, c.width, c.height);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (display_->size_of(window_).width != c.width && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(10));
  ASSERT_EQ(display_->size_of(window_).width, c.width);
  ASSERT_EQ(display_->size_of(window_).height, c.height);

  // The window's corners lie on the bars; the pointer stops at the picture's corners.
  move_pointer(0, 0);
  wait_for_red_at(c.picture.x0, c.picture.y0);
  move_pointer(c.width - 1, c.height - 1);
  wait_for_red_at(c.picture.x1, c.picture.y1);
  const RgbImage image = wait_for_picture("both corners red", [&](const RgbImage& i) {
    return i.at(c.picture.x0, c.picture.y0) == kPointerRed &&
           i.at(c.picture.x1, c.picture.y1) == kPointerRed;
  });
  EXPECT_EQ(bounding_box(image, lit, whole(image)), c.picture) << "the bars are not black";

  point_at(c.inside_x, c.inside_y);
  const auto pixel = [](int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  };
  // Row by row: the two corner pixels left behind, and the one under the pointer.
  EXPECT_EQ(places_of(screenshot(1), kPointerRed),
            pixel(0, 0) + " " + pixel(c.x, c.y) + " " + pixel(319, 199));

  // Over a bar the pointer stays on the picture's nearest edge: wait for the middle of
  // that pixel in the window.
  move_pointer(c.bar_x, c.bar_y);
  wait_for_red_at(c.picture.x0 + (2 * c.edge_x + 1) * c.picture.width() / 640,
                  c.picture.y0 + (2 * c.edge_y + 1) * c.picture.height() / 400);
  const RgbImage shot = screenshot(2);
  ASSERT_EQ(shot.width, 320);
  EXPECT_EQ(shot.at(c.edge_x, c.edge_y), kPointerRed) << places_of(shot, kPointerRed);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SdlWindowResized,
    ::testing::Values(
        // 1000x500: a 666x500 picture from x = 167; (400.5 - 167) / 666 * 320 = 112.2
        ResizeCase{1000, 500, {167, 0, 832, 499}, 400, 200, 112, 80, 50, 200, 0, 80},
        // 600x700: a 600x450 picture from y = 125; (430.5 - 125) / 450 * 200 = 135.8
        ResizeCase{600, 700, {0, 125, 599, 574}, 301, 430, 160, 135, 301, 50, 160, 0}),
    [](const auto& info) { return window_name(info.param); });

TEST_F(SdlWindow, ALeftClickGoesOnAndARightClickEndsTheDemoWithStatusZero) {
  start_demo();
  point_at(480, 300);
  ASSERT_TRUE(input_->click(1));
  // The demo still follows the pointer after the left click.
  point_at(600, 400);
  EXPECT_FALSE(program_->wait_for_exit(milliseconds(0)));
  ASSERT_TRUE(input_->click(3));
  const auto status = program_->wait_for_exit(kPatience);
  ASSERT_TRUE(status) << "still running 10 s after the right click";
  EXPECT_EQ(*status, 0) << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_FALSE(display_->window_shown(window_));
}

// Fullscreen: the whole desktop, the picture centred at 1024x768 between black bars of 171
// pixels, and the pointer mapped through it as in the window.
TEST_F(SdlWindow, TheHostKeyTogglesFullscreenAndThePointerMapsThroughThePictureThere) {
  start_demo();
  point_at(480, 300);
  strike({x_key::kRightCtrl, x_key::kF});
  ASSERT_TRUE(wait_for_size(1366, 768)) << "not fullscreen; the program said: " << errors();
  // SDL follows the first motion after the switch with one of the pointer's place before it,
  // which the next motion corrects.
  move_pointer(600, 300);
  std::this_thread::sleep_for(milliseconds(300));
  point_at(683, 384);

  // The desktop's corners lie on the bars; the pointer stops at the picture's corners.
  move_pointer(0, 0);
  wait_for_red_at(171, 0);
  move_pointer(1365, 767);
  wait_for_red_at(1194, 767);
  const RgbImage image = wait_for_picture("both corners red", [](const RgbImage& i) {
    return i.at(171, 0) == kPointerRed && i.at(1194, 767) == kPointerRed;
  });
  EXPECT_EQ(bounding_box(image, lit, whole(image)), (Box{171, 0, 1194, 767}))
      << "the bars are not black";
  // (683.5 - 171) / 1024 * 320 = 160.2 and 384.5 / 768 * 200 = 100.1
  point_at(683, 384);
  EXPECT_EQ(places_of(screenshot(1), kPointerRed), "(0, 0) (160, 100) (319, 199)");

  strike({x_key::kRightCtrl, x_key::kF});
  EXPECT_TRUE(wait_for_size(960, 720)) << "the window did not get its size back";
  EXPECT_EQ(program_->wait_for_exit(milliseconds(0)), std::nullopt) << errors();
}

TEST_F(SdlWindow, RightCtrlUpAndDownStepTheSpeedThroughThePresetsAndMaxAndTheTitleShowsIt) {
  start_demo({"MODE13_SPEED=486"});
  point_at(480, 300);
  const auto title_becomes = [&](const std::string& speed) {
    const std::string want = "mode13 \u2014 repelled-line \u2014 " + speed;
    const auto deadline = std::chrono::steady_clock::now() + mode13_test::kPatience;
    while (display_->title_of(window_) != want && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(10));
    return display_->title_of(window_) == want;
  };
  EXPECT_TRUE(title_becomes("486")) << display_->title_of(window_);
  // Up past max and down past the 386 stay at the ends.
  for (const auto& [key, speed] :
       std::vector<std::pair<int, std::string>>{{x_key::kUp, "pentium"},
                                                {x_key::kUp, "max"},
                                                {x_key::kUp, "max"},
                                                {x_key::kDown, "pentium"},
                                                {x_key::kDown, "486"},
                                                {x_key::kDown, "386"},
                                                {x_key::kDown, "386"},
                                                {x_key::kUp, "486"}}) {
    strike({x_key::kRightCtrl, key});
    EXPECT_TRUE(title_becomes(speed)) << "not " << speed << ": " << display_->title_of(window_);
  }
  EXPECT_EQ(program_->wait_for_exit(milliseconds(0)), std::nullopt) << errors();
}

TEST_F(SdlWindow, StartsInFullscreenWhenAskedAndLeavesItForTheSizeThatFits) {
  start_demo({"MODE13_FULLSCREEN=on"});
  ASSERT_TRUE(wait_for_size(1366, 768)) << errors();
  point_at(683, 384);
  strike({x_key::kRightCtrl, x_key::kF});
  EXPECT_TRUE(wait_for_size(960, 720));
}

TEST_F(SdlWindow, ClosingTheWindowEndsTheDemoWithStatusZero) {
  start_demo();
  point_at(480, 300);
  display_->request_close(window_);
  const auto status = program_->wait_for_exit(kPatience);
  ASSERT_TRUE(status) << "still running 10 s after the close request";
  EXPECT_EQ(*status, 0) << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(output(), "");
  EXPECT_FALSE(display_->window_shown(window_));
}

TEST_F(SdlWindow, LosingTheDisplayEndsTheDemoInsteadOfLeavingItRunning) {
  start_demo();
  point_at(480, 300);
  input_.reset();  // the test's own hands, whose connection would go down with it
  display_->stop_server();
  const auto status = program_->wait_for_exit(kPatience);
  ASSERT_TRUE(status) << "still running 10 s after its display went away";
  // The window system's own end for a lost connection: status 1, not a crash.
  EXPECT_EQ(*status, 1) << errors();
}

}  // namespace
