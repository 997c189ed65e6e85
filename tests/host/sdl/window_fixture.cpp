/*
 * Runs a program on a virtual X display and acts as its user, sending keys and pointer moves and
 * watching the window, the output files and the pointer. `start_program` opens a desktop if the
 * test has not, and sets `window_`, which the helpers that look at or point into the window need.
 * The program is a separate process, so an effect is never assumed after an input: the waiting
 * helpers look again every 10 ms until `kPatience` runs out.
 */
#include "window_fixture.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/machine_fixture.h"

namespace mode13_test {

using std::chrono::milliseconds;

void SdlWindow::SetUp() {
  // The skip returns from here, and GoogleTest then leaves out the test's body.
  if (!xvfb_installed())
    GTEST_SKIP() << "Xvfb is not installed; Debian's xvfb package runs these tests";
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder_ / "SVGA256.BGI");
}

void SdlWindow::open_desktop(int width, int height) {
  // Made before `input_`, which is built on it. If the display is not ready, the assertion leaves
  // `input_` unset.
  display_ = std::make_unique<VirtualDisplay>(width, height);
  ASSERT_TRUE(display_->ready()) << display_->error();
  input_ = std::make_unique<DesktopInput>(*display_);
}

void SdlWindow::start_demo(const std::vector<std::string>& settings) {
  start_program(REPELLED_LINE, settings);
}

void SdlWindow::start_program(const std::string& path, const std::vector<std::string>& settings) {
  // A test that needs another screen size calls `open_desktop` itself first.
  if (!display_) open_desktop(1366, 768);
  // A failed assertion inside `open_desktop` returns only from that function, so it has to be
  // checked here before the display is used.
  if (HasFatalFailure()) return;
  // A user's desktop session: its display, and no SDL variable of the test's choosing.
  std::vector<std::string> environment{"MODE13_HOST=sdl", "DISPLAY=" + display_->name()};
  environment.insert(environment.end(), settings.begin(), settings.end());
  // Output and errors go to files, so they can be read in full at any moment while the program
  // runs.
  program_ = std::make_unique<ChildProcess>(std::vector<std::string>{path}, environment,
                                            folder_.path(), logs_ / "out", logs_ / "err");
  ASSERT_TRUE(program_->started());
  const auto window = display_->wait_for_window(program_->pid(), kPatience);
  ASSERT_TRUE(window) << "no window within 10 s; the program said: " << errors();
  window_ = *window;
}

std::string SdlWindow::errors() const {
  return read_file(logs_ / "err");
}

std::string SdlWindow::output() const {
  return read_file(logs_ / "out");
}

bool SdlWindow::wait_for_output_ending(const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    const std::string out = output();
    // The size check comes first because the subtraction is unsigned and would wrap on a shorter
    // output. With 10 bytes of output and a text of 3, the comparison starts at byte 7.
    if (out.size() >= text.size() && out.compare(out.size() - text.size(), text.size(), text) == 0)
      return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

RgbImage SdlWindow::wait_for_picture(const std::string& what,
                                     const std::function<bool(const RgbImage&)>& shown) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    RgbImage image = display_->capture(window_);
    // An empty image means the window could not be photographed just now; it counts as not yet
    // shown and never reaches `shown`.
    if (image.width > 0 && shown(image)) return image;
    if (std::chrono::steady_clock::now() >= deadline) {
      // A failure that does not stop the test: the last picture is still returned.
      ADD_FAILURE() << "the window did not show " << what << " within 10 s";
      return image;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
}

void SdlWindow::move_pointer(int x, int y) {
  ASSERT_TRUE(input_->move_pointer(window_, x, y)) << "the pointer could not be moved";
}

RgbImage SdlWindow::wait_for_red_at(int x, int y) {
  const std::string what = "red at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return wait_for_picture(what, [&](const RgbImage& image) {
    // The bounds come first, as the window may still be smaller than the point asked for.
    return x < image.width && y < image.height && reddish(image.at(x, y));
  });
}

void SdlWindow::point_at(int x, int y) {
  move_pointer(x, y);
  const std::string what = "mostly red at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  // Stricter than `wait_for_red_at`: the red channel must also reach 128, about half of its range.
  // The wait means that the program has answered the move before the test goes on.
  wait_for_picture(what, [&](const RgbImage& image) {
    return x < image.width && y < image.height && image.at(x, y).r >= 128 &&
           reddish(image.at(x, y));
  });
}

void SdlWindow::strike(const std::vector<int>& keys) {
  ASSERT_TRUE(input_->strike(keys)) << "the display takes no XTest keys";
}

RgbImage SdlWindow::screenshot(int number) {
  char name[32];
  // Number 7 gives mode13-0007.png.
  std::snprintf(name, sizeof name, "mode13-%04d.png", number);
  EXPECT_TRUE(input_->strike({x_key::kRightCtrl, x_key::kS})) << "no XTest keys";
  // The host says where it wrote the file once the file is whole.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // Looks for the name anywhere in the error output, so a number already reported earlier would
  // end the wait at once. After a timeout the read below is still tried, and its failure shows
  // what the program said.
  while (errors().find(name) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(10));
  RgbImage image;
  std::string error;
  EXPECT_TRUE(read_png(folder_ / name, image, error)) << error << "; " << errors();
  return image;
}

// The keys only toggle, so `captured` is the state expected afterwards, not a command: the caller
// must know that the mouse is in the other state now.
void SdlWindow::toggle_capture(bool captured) {
  strike({x_key::kRightCtrl, x_key::kM});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (display_->pointer_grabbed() != captured) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline)
        << "the mouse was not " << (captured ? "captured" : "let go") << " within 10 s";
    std::this_thread::sleep_for(milliseconds(10));
  }
}

bool SdlWindow::wait_for_size(int width, int height) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    // Asking for the size also serves waiting fullscreen requests, so this polling itself makes
    // the window change size.
    const WindowSize size = display_->size_of(window_);
    if (size.width == width && size.height == height) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

}  // namespace mode13_test
