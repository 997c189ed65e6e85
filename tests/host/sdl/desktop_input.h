// A user's hands on a virtual display, through the XTest extension, which feeds the X server
// input as its own devices would: the pointer moved, buttons pressed, and keys struck by
// their place (their X key code), so that the layout of the display decides what they type.
// A tool that strikes a key by the name it types would pick whichever key types it, and
// hide the fault of a host that reads characters from the wrong place.
#pragma once

#include <vector>

#include "virtual_display.h"

namespace mode13_test {

// X key codes (the evdev numbering of the X server) of keys by their place on the PC
// keyboard, named as the US layout marks them.
namespace x_key {
inline constexpr int kEscape = 9, k1 = 10, k2 = 11, k3 = 12, kQ = 24, kE = 26, kY = 29, kP = 33,
                     kBracketLeft = 34, kLeftCtrl = 37, kA = 38, kS = 39, kF = 41, kL = 46,
                     kSemicolon = 47, kLeftShift = 50, kZ = 52, kM = 58, kLeftAlt = 64, kSpace = 65,
                     kF1 = 67, kF11 = 95, kF12 = 96, kRightCtrl = 105, kRightAlt = 108, kUp = 111,
                     kLeft = 113, kDown = 116;
}  // namespace x_key

class DesktopInput {
 public:
  explicit DesktopInput(const VirtualDisplay& display);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // Each returns false when the display or its XTest extension is not there.
  // The pointer to (x, y) of `window`'s own area.
  bool move_pointer(WindowId window, int x, int y);
  // The pointer to (x, y) of the whole screen.
  bool move_pointer_on_screen(int x, int y);
  // The mouse moved by (dx, dy), as a mouse reports motion.
  bool move_pointer_by(int dx, int dy);
  // Buttons: 1 left, 2 middle, 3 right.
  bool press(int button);
  bool release(int button);
  bool click(int button) { return press(button) && release(button); }
  // The keys held down in order and let go in reverse: {kRightCtrl, kS} is Right Ctrl+S.
  bool strike(const std::vector<int>& keys);

 private:
  bool flushed();
  Display* x_ = nullptr;
  bool xtest_ = false;
};

}  // namespace mode13_test
