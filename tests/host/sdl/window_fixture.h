// The window tests' fixture: a virtual desktop of its own (1366x768 unless a test asks for
// another), a built program started on it in a window with the environment a user has, and
// what a user does and sees there.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop_input.h"
#include "rgb_image.h"
#include "support/child_process.h"
#include "support/files.h"
#include "virtual_display.h"

namespace mode13_test {

inline constexpr std::chrono::milliseconds kPatience{10000};
inline constexpr Rgb kPointerRed{255, 0, 0};  // colour 40, DAC 63,0,0

// Red as the window shows it: the pointer pixel, or its edge smoothed into the black.
inline bool reddish(const Rgb& c) {
  return c.r > 0 && c.g == 0 && c.b == 0;
}

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override;

  // The desktop, `width` by `height`: opened before the program starts, or else 1366x768.
  void open_desktop(int width, int height);

  // Starts the demo, or another built program, and waits for its window.
  void start_demo(const std::vector<std::string>& settings = {});
  void start_program(const std::string& path, const std::vector<std::string>& settings = {});

  std::string errors() const;
  std::string output() const;
  // Waits until the program's output ends with `text`; false after 10 s.
  bool wait_for_output_ending(const std::string& text);

  // Captures the window until `shown` holds for the capture, at most 10 s.
  RgbImage wait_for_picture(const std::string& what,
                            const std::function<bool(const RgbImage&)>& shown);
  // Moves the pointer to (x, y) of the window.
  void move_pointer(int x, int y);
  // Waits until the window shows red at (x, y).
  RgbImage wait_for_red_at(int x, int y);
  // Moves the pointer over the picture and waits until the window pixel under it shows the
  // pointer pixel's red more than anything else.
  void point_at(int x, int y);
  // Keys struck by their place, held in order: {x_key::kRightCtrl, x_key::kS}.
  void strike(const std::vector<int>& keys);
  // Right Ctrl+S, and the screenshot it writes to the program's folder read back.
  RgbImage screenshot(int number);
  // Right Ctrl+M, and the wait until the mouse is captured (`captured`) or let go, as a
  // user's hand moves on only after the key.
  void toggle_capture(bool captured);
  // Waits until the window is `width` by `height`; false after 10 s.
  bool wait_for_size(int width, int height);

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<DesktopInput> input_;
  TempFolder folder_;
  TempFolder logs_;
  std::unique_ptr<ChildProcess> program_;  // ended before the display goes
  WindowId window_ = 0;
};

}  // namespace mode13_test
