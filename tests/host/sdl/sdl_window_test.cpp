// The built demo in a real window on a virtual X display, driven as a user drives it: the
// window's size and picture, the pointer over it, F12 screenshots, a resized window, and
// the two ways it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "desktop_input.h"
#include "rgb_image.h"
#include "support/child_process.h"
#include "support/machine_fixture.h"
#include "virtual_display.h"

namespace {

using mode13_test::Box;
using mode13_test::ChildProcess;
using mode13_test::DesktopInput;
using mode13_test::read_file;
using mode13_test::Rgb;
using mode13_test::RgbImage;
using mode13_test::TempFolder;
using mode13_test::VirtualDisplay;
using mode13_test::WindowId;
using std::chrono::milliseconds;

constexpr milliseconds kPatience{10000};
constexpr Rgb kPointerRed{255, 0, 0};  // colour 40, DAC 63,0,0

// Red as the window shows it: the pointer pixel, or its edge smoothed into the black.
bool reddish(const Rgb& c) {
  return c.r > 0 && c.g == 0 && c.b == 0;
}
bool lit(const Rgb& c) {
  return c.r || c.g || c.b;
}
bool light_grey(const Rgb& c) {
  return c.r > 0 && c.r == c.g && c.g == c.b;
}

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!mode13_test::xvfb_installed())
      GTEST_SKIP() << "Xvfb is not installed; Debian's xvfb package runs these tests";
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->ready()) << display_->error();
    input_ = std::make_unique<DesktopInput>(*display_);
    std::filesystem::copy_file(MODE13_DRIVER_FILE, folder_ / "SVGA256.BGI");
  }

  // Starts the demo on the sdl host and waits for its window.
  void start_demo(const std::vector<std::string>& settings = {}) {
    start_program(REPELLED_LINE, settings);
  }

  // Starts a built program on the sdl host and waits for its window.
  void start_program(const std::string& path, const std::vector<std::string>& settings = {}) {
    std::vector<std::string> environment{"MODE13_HOST=sdl", "DISPLAY=" + display_->name(),
                                         "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="};
    environment.insert(environment.end(), settings.begin(), settings.end());
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{path}, environment,
                                              folder_.path(), logs_ / "out", logs_ / "err");
    ASSERT_TRUE(program_->started());
    const auto window = display_->wait_for_window(program_->pid(), kPatience);
    ASSERT_TRUE(window) << "no window within 10 s; the program said: " << errors();
    window_ = *window;
  }

  std::string errors() const { return read_file(logs_ / "err"); }

  // Captures the window until `shown` holds for the capture, at most 10 s.
  RgbImage wait_for_picture(const std::string& what,
                            const std::function<bool(const RgbImage&)>& shown) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
      RgbImage image = display_->capture(window_);
      if (image.width > 0 && shown(image)) return image;
      if (std::chrono::steady_clock::now() >= deadline) {
        ADD_FAILURE() << "the window did not show " << what << " within 10 s";
        return image;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
  }

  // Moves the pointer to (x, y) of the window.
  void move_pointer(int x, int y) {
    ASSERT_TRUE(input_->move_pointer(window_, x, y)) << "xdotool could not move the pointer";
  }

  // Waits until the window shows red at (x, y).
  RgbImage wait_for_red_at(int x, int y) {
    const std::string what = "red at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return wait_for_picture(what, [&](const RgbImage& image) {
      return x < image.width && y < image.height && reddish(image.at(x, y));
    });
  }

  // Moves the pointer over the picture and waits until the window pixel under it shows
  // the pointer pixel's red more than anything else.
  void point_at(int x, int y) {
    move_pointer(x, y);
    const std::string what = "mostly red at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    wait_for_picture(what, [&](const RgbImage& image) {
      return x < image.width && y < image.height && image.at(x, y).r >= 128 &&
             reddish(image.at(x, y));
    });
  }

  // F12, and the screenshot it writes to the demo's folder read back.
  RgbImage screenshot(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "mode13-%04d.png", number);
    EXPECT_TRUE(input_->strike("F12")) << "xdotool could not strike F12";
    // The host says where it wrote the file once the file is whole.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (errors().find(name) == std::string::npos && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(10));
    RgbImage image;
    std::string error;
    EXPECT_TRUE(mode13_test::read_png(folder_ / name, image, error)) << error << "; " << errors();
    return image;
  }

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<DesktopInput> input_;
  TempFolder folder_;
  TempFolder logs_;
  std::unique_ptr<ChildProcess> program_;  // ended before the display goes
  WindowId window_ = 0;
};

TEST_F(SdlWindow, OpensAt960By720WithTheWholeAreaAFourToThreePicture) {
  start_demo();
  const auto size = display_->size_of(window_);
  EXPECT_EQ(size.width, 960);
  EXPECT_EQ(size.height, 720);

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
  const char* setting;
  int width, height;
};

// "1000x500", to name a case by its window.
template <typename Case>
std::string window_name(const Case& c) {
  return std::to_string(c.width) + "x" + std::to_string(c.height);
}

void PrintTo(const StartingSize& c, std::ostream* out) {
  *out << c.setting;
}

class SdlWindowScale : public SdlWindow, public ::testing::WithParamInterface<StartingSize> {};

TEST_P(SdlWindowScale, StartsAtTheSizeTheScaleSettingAsks) {
  start_demo({GetParam().setting});
  const auto size = display_->size_of(window_);
  EXPECT_EQ(size.width, GetParam().width);
  EXPECT_EQ(size.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SdlWindowScale,
                         ::testing::Values(StartingSize{"MODE13_SCALE=1", 320, 240},
                                           StartingSize{"MODE13_SCALE=2", 640, 480},
                                           StartingSize{"MODE13_SCALE=4", 1280, 960}),
                         [](const auto& info) { return window_name(info.param); });

TEST_F(SdlWindow, ShowsOneWindowThatStays) {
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
  ASSERT_TRUE(input_->move_pointer_on_screen(5, 5)) << "xdotool could not move the pointer";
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
        // 600x800: a 600x450 picture from y = 175; (430.5 - 175) / 450 * 200 = 113.6
        ResizeCase{600, 800, {0, 175, 599, 624}, 301, 430, 160, 113, 301, 50, 160, 0}),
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

TEST_F(SdlWindow, KeysWithShiftCtrlAndAltReachTheProgramAsThePcsScanCodes) {
  start_program(SCAN_CODES);
  move_pointer(480, 360);  // keys go to the window under the pointer
  // One key at a time, each read before the next is struck: a window taking the focus reads
  // the keys held at that moment, which must not be the next key's modifiers.
  const std::pair<const char*, const char*> keys[] = {
      {"shift+F1", "54\n"}, {"ctrl+Left", "73\n"}, {"alt+1", "78\n"}, {"F1", "3B\n"}};
  std::string expected;
  for (const auto& [key, code] : keys) {
    ASSERT_TRUE(input_->strike(key)) << "xdotool could not strike " << key;
    expected += code;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (read_file(logs_ / "out").size() < expected.size() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(10));
    ASSERT_EQ(read_file(logs_ / "out"), expected) << "after " << key;
  }
  const auto status = program_->wait_for_exit(kPatience);
  ASSERT_TRUE(status) << "still running 10 s after its four keys";
  EXPECT_EQ(*status, 0) << errors();
}

TEST_F(SdlWindow, ClosingTheWindowEndsTheDemoWithStatusZero) {
  start_demo();
  point_at(480, 300);
  display_->request_close(window_);
  const auto status = program_->wait_for_exit(kPatience);
  ASSERT_TRUE(status) << "still running 10 s after the close request";
  EXPECT_EQ(*status, 0) << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(read_file(logs_ / "out"), "");
  EXPECT_FALSE(display_->window_shown(window_));
}

TEST_F(SdlWindow, LosingTheDisplayEndsTheDemoInsteadOfLeavingItRunning) {
  start_demo();
  point_at(480, 300);
  display_->stop_server();
  const auto status = program_->wait_for_exit(kPatience);
  ASSERT_TRUE(status) << "still running 10 s after its display went away";
  // The window system's own end for a lost connection: status 1, not a crash.
  EXPECT_EQ(*status, 1) << errors();
}

}  // namespace
