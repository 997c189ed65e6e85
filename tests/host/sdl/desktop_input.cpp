/*
 * Sends pointer, button and key events to an X display over one connection, held from constructor
 * to destructor. Each action returns false unless xtest_ is set, which needs both the connection
 * and the extension. A successful one ends in flushed(), so the server has processed its events
 * when the call returns.
 */
#include "desktop_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace mode13_test {

DesktopInput::DesktopInput(const VirtualDisplay& display) {
  x_ = XOpenDisplay(display.name().c_str());
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  xtest_ = x_ && XTestQueryExtension(x_, &event_base, &error_base, &major, &minor);
}

DesktopInput::~DesktopInput() {
  if (x_) XCloseDisplay(x_);
}

bool DesktopInput::flushed() {
  // False leaves events already queued on this connection in place.
  XSync(x_, False);
  return true;
}

bool DesktopInput::move_pointer(WindowId window, int x, int y) {
  if (!xtest_) return false;
  int screen_x = 0, screen_y = 0;
  Window child = 0;
  // XTest takes screen coordinates, so the window's own are converted first.
  if (!XTranslateCoordinates(x_, window, DefaultRootWindow(x_), x, y, &screen_x, &screen_y, &child))
    return false;
  return move_pointer_on_screen(screen_x, screen_y);
}

bool DesktopInput::move_pointer_on_screen(int x, int y) {
  // Screen -1 means the one the pointer is on.
  return xtest_ && XTestFakeMotionEvent(x_, -1, x, y, CurrentTime) && flushed();
}

bool DesktopInput::move_pointer_by(int dx, int dy) {
  return xtest_ && XTestFakeRelativeMotionEvent(x_, dx, dy, CurrentTime) && flushed();
}

bool DesktopInput::press(int button) {
  return xtest_ && XTestFakeButtonEvent(x_, static_cast<unsigned>(button), True, CurrentTime) &&
         flushed();
}

bool DesktopInput::release(int button) {
  return xtest_ && XTestFakeButtonEvent(x_, static_cast<unsigned>(button), False, CurrentTime) &&
         flushed();
}

bool DesktopInput::strike(const std::vector<int>& held) {
  if (!xtest_) return false;
  for (const int key : held) XTestFakeKeyEvent(x_, static_cast<unsigned>(key), True, CurrentTime);
  // Modifiers listed first stay down until the last key is up.
  for (auto it = held.rbegin(); it != held.rend(); ++it)
    XTestFakeKeyEvent(x_, static_cast<unsigned>(*it), False, CurrentTime);
  return flushed();
}

}  // namespace mode13_test
