// A user's hands on a virtual display: the pointer moved, buttons clicked and keys struck
// through xdotool, which feeds them to the X server as real device input.
#pragma once

#include <string>

#include "virtual_display.h"

namespace mode13_test {

class DesktopInput {
 public:
  explicit DesktopInput(const VirtualDisplay& display) : display_(display.name()) {}

  // Each returns false when xdotool is missing, fails or does not finish in time.
  // The pointer to (x, y) of `window`'s own area.
  bool move_pointer(WindowId window, int x, int y) const;
  // The pointer to (x, y) of the whole screen.
  bool move_pointer_on_screen(int x, int y) const;
  // A press and release where the pointer is: 1 left, 2 middle, 3 right.
  bool click(int button) const;
  // A key by its X name ("F12") struck and let go, to the window under the pointer.
  bool strike(const std::string& key) const;

 private:
  bool xdotool(const std::vector<std::string>& arguments) const;
  std::string display_;
};

}  // namespace mode13_test
