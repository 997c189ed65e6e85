// A virtual X display of our own for the window host's tests: an Xvfb server on a free
// display number, and a connection to it that finds, measures, photographs, resizes and
// closes windows as a window manager would, and that serves fullscreen requests as one does
// (the _NET_WM_STATE messages of the desktop's window manager protocol).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rgb_image.h"
#include "support/child_process.h"

typedef struct _XDisplay Display;

namespace mode13_test {

using WindowId = unsigned long;

struct WindowSize {
  int width = 0;
  int height = 0;
};

class VirtualDisplay {
 public:
  // Starts Xvfb with one 24-bit screen of `width` x `height`. On failure `error()` says why.
  VirtualDisplay(int width = 1280, int height = 1024);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ready() const { return x_ != nullptr; }
  const std::string& error() const { return error_; }
  // The value for DISPLAY, such as ":3".
  const std::string& name() const { return name_; }

  // The shown top-level window of process `pid`, once it has one (waits up to `timeout`).
  std::optional<WindowId> wait_for_window(pid_t pid, std::chrono::milliseconds timeout);
  // From `watch_windows_shown` on, counts each time a top-level window is shown.
  void watch_windows_shown();
  int windows_shown();

  // True while `window` exists and is shown.
  bool window_shown(WindowId window);
  WindowSize size_of(WindowId window);
  // The window's title, as the desktop shows it (UTF-8).
  std::string title_of(WindowId window);

  // The window's contents as the screen shows them.
  RgbImage capture(WindowId window);

  // Resizes the window, as a user dragging its border through a window manager would.
  void resize(WindowId window, int width, int height);

  // The window manager's close request: a WM_DELETE_WINDOW client message.
  void request_close(WindowId window);

  // The keyboard's layout, as a user picks it ("fr", "de"), through setxkbmap: false when
  // it could not be set.
  bool set_layout(const std::string& layout);

  // The focus taken to a window of the display's own, as when the user turns to another
  // program.
  void focus_elsewhere();
  // The focus given to `window`, as a window manager gives it to the window clicked.
  void give_focus(WindowId window);

  // True while a program holds the pointer grabbed, as one that captures the mouse does.
  bool pointer_grabbed();

  // True when the desktop's pointer, over the window, shows no visible pixel.
  bool pointer_invisible();

  // Ends the server, as a lost display connection.
  void stop_server();

 private:
  // Takes the events that reached the root window: counts windows shown, and serves the
  // fullscreen requests. Every query of a window calls it first.
  void serve();
  void set_fullscreen(unsigned long window, bool on);

  struct Placed {
    unsigned long window = 0;
    int x = 0, y = 0, width = 0, height = 0;  // where it was before fullscreen
  };
  std::unique_ptr<ChildProcess> server_;
  Display* x_ = nullptr;
  int width_ = 0, height_ = 0;
  bool counting_ = false;
  std::vector<Placed> fullscreen_;
  unsigned long other_window_ = 0;  // focus_elsewhere's
  int windows_shown_ = 0;
  std::string name_;
  std::string error_;
};

// True when Debian's xvfb is installed (its server is on PATH).
bool xvfb_installed();

}  // namespace mode13_test
