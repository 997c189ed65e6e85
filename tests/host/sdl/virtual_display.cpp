/*
 * Runs an Xvfb server as a child process, connects to it with Xlib and plays the window manager on
 * its root window. The constructor leaves either an open connection in `x_` or a reason in
 * `error_`, and without a connection the public calls answer empty or false. Events from the root
 * window wait in the connection until `serve` drains them, which happens only when a caller asks
 * about windows, sizes, counts or pictures. A program's fullscreen request is therefore carried
 * out while a test polls, not in the background.
 */
#include "virtual_display.h"

// Ahead of Xlib, whose macros (None, Bool, Status) break GoogleTest's headers.
#include "support/machine_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

namespace mode13_test {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kServerStart{10000};

// A window that vanishes while we look at it is a normal event here, not a reason for
// Xlib's default handler to end the test.
int ignore_x_error(Display*, XErrorEvent*) {
  return 0;
}

// Reads the display number that Xvfb writes once it accepts connections.
std::string read_display_number(int fd, milliseconds timeout) {
  // One deadline covers the whole line, so bytes that trickle in do not restart the wait.
  const auto deadline = steady_clock::now() + timeout;
  std::string number;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll both go back to the check of the time left, which is what
    // ends the loop.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    // End of file means that no write end is open any more: the server ended before it wrote a
    // whole line, and there is no use in waiting out the timeout.
    if (read(fd, &c, 1) != 1) return "";
    if (c == '\n') return number;
    number += c;
  }
}

// Counts the zero bits below the mask's lowest set bit: 0xff0000 gives 16, 0x00ff00 gives 8,
// 0x0000ff gives 0. An empty mask gives 0 instead of looping for ever.
int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// True when the atom list `property` of `window` holds `atom`.
bool has_atom(Display* x, Window window, Atom property, Atom atom) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(x, window, property, 0, 64, False, XA_ATOM, &type, &format, &items, &after,
                         &data) == Success &&
      data && format == 32) {
    // Xlib hands over 32-bit property items as an array of longs, whatever a long's size, so they
    // are read as Atom and not as 32-bit integers.
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < items; ++i) found = found || atoms[i] == atom;
  }
  // Xlib may allocate a buffer even for an empty property, so it is freed whenever there is one,
  // not only after a match.
  if (data) XFree(data);
  return found;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  // Static, so the displays of one test process share the folder and a log outlives its display.
  static TempFolder logs;
  const std::string server = find_on_path("Xvfb");
  if (server.empty()) {
    error_ = "Xvfb is not installed";
    return;
  }
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  // The write end is inherited: Xvfb writes the display number it chose there.
  const std::string log = logs / ("xvfb-" + std::to_string(getpid()) + ".log");
  // With -displayfd the server picks a free display number itself, so test processes running side
  // by side do not collide. Depth 24 gives the 8 bits a channel that `capture` counts on.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{server, "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24",
                               "-nolisten", "tcp", "-noreset"},
      std::vector<std::string>{}, "", "", log);
  // Our copy of the write end has to go before the read: while it is open, a server that dies
  // gives no end of file, and the wait would last the full ten seconds.
  close(pipe_fds[1]);
  const std::string number =
      server_->started() ? read_display_number(pipe_fds[0], kServerStart) : "";
  close(pipe_fds[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start: " + read_file(log);
    server_.reset();
    return;
  }
  name_ = ":" + number;
  // The handler holds for the whole process, not just this connection.
  XSetErrorHandler(ignore_x_error);
  x_ = XOpenDisplay(name_.c_str());
  if (!x_) {
    error_ = "cannot connect to Xvfb on " + name_;
    return;
  }
  width_ = width;
  height_ = height;
  // Windows shown, and the messages a program sends the window manager.
  XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
  // Waits until the server has taken the event selection, so that a program started next cannot
  // show a window unnoticed.
  XSync(x_, False);
}

VirtualDisplay::~VirtualDisplay() {
  stop_server();
}

// The connection closes before the server ends, because Xlib ends the whole process when it finds
// a connection broken. A second call, such as the destructor's after a test's own, does nothing.
void VirtualDisplay::stop_server() {
  if (x_) XCloseDisplay(x_);
  x_ = nullptr;
  server_.reset();
}

// Looks through the root's direct children every 10 ms for one that carries `pid` and is viewable.
// It looks at least once, even with a timeout of zero.
std::optional<WindowId> VirtualDisplay::wait_for_window(pid_t pid, milliseconds timeout) {
  if (!x_) return std::nullopt;
  const Atom pid_atom = XInternAtom(x_, "_NET_WM_PID", False);
  const auto deadline = steady_clock::now() + timeout;
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<WindowId> found;
    if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && format == 32 &&
            *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
            window_shown(children[i]))
          found = children[i];
        if (data) XFree(data);
      }
      // The list is null when the root has no children.
      if (children) XFree(children);
    }
    if (found || steady_clock::now() >= deadline) return found;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

// Serving before counting starts uses up the events of windows already shown, so these stay out of
// the count.
void VirtualDisplay::watch_windows_shown() {
  serve();
  counting_ = true;
}

// Counts showings, not windows: one that is hidden and shown again adds two.
int VirtualDisplay::windows_shown() {
  serve();
  return windows_shown_;
}

void VirtualDisplay::serve() {
  if (!x_) return;
  // The round trip brings in the events the server has already generated; False keeps the queued
  // ones instead of throwing them away.
  XSync(x_, False);
  const Atom state = XInternAtom(x_, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(x_, "_NET_WM_STATE_FULLSCREEN", False);
  while (XPending(x_)) {
    XEvent event;
    XNextEvent(x_, &event);
    if (event.type == MapNotify) {
      if (counting_) ++windows_shown_;
      // A window asking to be shown in fullscreen says so in its state before it is mapped.
      if (has_atom(x_, event.xmap.window, state, fullscreen))
        set_fullscreen(event.xmap.window, true);
    }
    if (event.type != ClientMessage || event.xclient.message_type != state) continue;
    const long* data = event.xclient.data.l;
    // One message can change two states at once, so fullscreen may stand in either place.
    if (static_cast<Atom>(data[1]) != fullscreen && static_cast<Atom>(data[2]) != fullscreen)
      continue;
    // 0 removes the state, 1 adds it, 2 toggles it.
    const Window window = event.xclient.window;
    // A toggle turns fullscreen on unless the window is already listed in `fullscreen_`. Values
    // other than 1 and 2 count as removal.
    bool on = data[0] == 1;
    if (data[0] == 2) {
      on = true;
      for (const Placed& p : fullscreen_) on = on && p.window != window;
    }
    set_fullscreen(window, on);
  }
}

// Repeated requests change nothing: a window already listed keeps its first saved place, which
// would otherwise be overwritten by the fullscreen size. On a 1366x768 display, a 640x400 window
// at (10, 20) goes to (0, 0) at 1366x768, and later back to exactly where it was.
void VirtualDisplay::set_fullscreen(unsigned long window, bool on) {
  const Atom state = XInternAtom(x_, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(x_, "_NET_WM_STATE_FULLSCREEN", False);
  auto placed = fullscreen_.begin();
  while (placed != fullscreen_.end() && placed->window != window) ++placed;
  if (on && placed == fullscreen_.end()) {
    XWindowAttributes a;
    // The window may have vanished since its event; then nothing is recorded.
    if (!XGetWindowAttributes(x_, window, &a)) return;
    fullscreen_.push_back({window, a.x, a.y, a.width, a.height});
    XChangeProperty(x_, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullscreen), 1);
    XMoveResizeWindow(x_, window, 0, 0, static_cast<unsigned>(width_),
                      static_cast<unsigned>(height_));
  } else if (!on && placed != fullscreen_.end()) {
    XDeleteProperty(x_, window, state);
    XMoveResizeWindow(x_, window, placed->x, placed->y, static_cast<unsigned>(placed->width),
                      static_cast<unsigned>(placed->height));
    // Erased last, since `placed` points into the vector and its numbers are needed for the move
    // back.
    fullscreen_.erase(placed);
  }
  XSync(x_, False);
}

// Viewable means that the window and its ancestors are all mapped. A destroyed window makes the
// query fail, which reads as not shown.
bool VirtualDisplay::window_shown(WindowId window) {
  serve();
  XWindowAttributes attributes;
  return x_ && XGetWindowAttributes(x_, window, &attributes) && attributes.map_state == IsViewable;
}

// A vanished window measures 0 x 0, which `capture` takes as nothing to photograph.
WindowSize VirtualDisplay::size_of(WindowId window) {
  serve();
  XWindowAttributes attributes;
  if (!x_ || !XGetWindowAttributes(x_, window, &attributes)) return {};
  return {attributes.width, attributes.height};
}

std::string VirtualDisplay::title_of(WindowId window) {
  if (!x_) return "";
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length is in 32-bit units, so up to 4096 bytes are read; for format 8, `items` counts
  // bytes.
  if (XGetWindowProperty(x_, window, XInternAtom(x_, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(x_, "UTF8_STRING", False), &type, &format, &items, &after,
                         &data) == Success &&
      data && format == 8)
    title.assign(reinterpret_cast<const char*>(data), items);
  if (data) XFree(data);
  return title;
}

RgbImage VirtualDisplay::capture(WindowId window) {
  serve();
  RgbImage image;
  const WindowSize size = size_of(window);
  if (size.width <= 0) return image;
  XImage* shot = XGetImage(x_, window, 0, 0, static_cast<unsigned>(size.width),
                           static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
  // The server refuses an image of a window that is unmapped or has shrunk since it was measured.
  // The caller gets an empty image and can try again.
  if (!shot) return image;
  // The shifts come from the image's own masks, so no channel order is assumed. With red in the
  // top byte of 24 bits, 0xff8000 becomes 255, 128, 0.
  const int red = shift_of(shot->red_mask), green = shift_of(shot->green_mask),
            blue = shift_of(shot->blue_mask);
  image.width = size.width;
  image.height = size.height;
  image.pixels.resize(static_cast<std::size_t>(size.width) * size.height);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const unsigned long p = XGetPixel(shot, x, y);
      image.pixels[static_cast<std::size_t>(y) * size.width + x] = {
          static_cast<std::uint8_t>((p & shot->red_mask) >> red),
          static_cast<std::uint8_t>((p & shot->green_mask) >> green),
          static_cast<std::uint8_t>((p & shot->blue_mask) >> blue)};
    }
  }
  XDestroyImage(shot);
  return image;
}

void VirtualDisplay::resize(WindowId window, int width, int height) {
  if (!x_) return;
  XResizeWindow(x_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The server has the new size on return, but the program may not have redrawn yet.
  XSync(x_, False);
}

void VirtualDisplay::request_close(WindowId window) {
  if (!x_) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the message goes to the client that created the window. It only asks: the
  // window stays until the program closes it.
  XSendEvent(x_, window, False, NoEventMask, &event);
  XSync(x_, False);
}

bool VirtualDisplay::set_layout(const std::string& layout) {
  const std::string setxkbmap = find_on_path("setxkbmap");
  if (!x_ || setxkbmap.empty()) return false;
  const auto status = run_to_end({setxkbmap, "-display", name_, layout}, {}, milliseconds(10000));
  return status && *status == 0;
}

void VirtualDisplay::focus_elsewhere() {
  if (!x_) return;
  if (!other_window_) {
    // Made once and kept for later calls. It is mapped before the focus moves, since X gives the
    // focus only to a viewable window.
    other_window_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(x_, other_window_);
    XSync(x_, False);
  }
  XSetInputFocus(x_, other_window_, RevertToParent, CurrentTime);
  XSync(x_, False);
}

void VirtualDisplay::give_focus(WindowId window) {
  if (!x_) return;
  XSetInputFocus(x_, window, RevertToParent, CurrentTime);
  XSync(x_, False);
}

bool VirtualDisplay::pointer_grabbed() {
  if (!x_) return false;
  // X has no query for who holds the pointer, so this tries to grab it: AlreadyGrabbed means
  // another client has it. A grab that succeeds is released at once, so the program can still take
  // the pointer.
  const int result = XGrabPointer(x_, DefaultRootWindow(x_), False, 0, GrabModeAsync, GrabModeAsync,
                                  0, 0, CurrentTime);
  if (result == GrabSuccess) XUngrabPointer(x_, CurrentTime);
  XSync(x_, False);
  return result == AlreadyGrabbed;
}

bool VirtualDisplay::pointer_invisible() {
  if (!x_) return false;
  XFixesCursorImage* cursor = XFixesGetCursorImage(x_);
  if (!cursor) return false;
  bool invisible = true;
  // Each pixel holds its alpha in bits 24 to 31, so 0xff000000, opaque black, counts as visible
  // and 0 does not.
  for (int i = 0; i < cursor->width * cursor->height; ++i)
    if (cursor->pixels[i] >> 24) invisible = false;
  XFree(cursor);
  return invisible;
}

bool xvfb_installed() {
  return !find_on_path("Xvfb").empty();
}

}  // namespace mode13_test
