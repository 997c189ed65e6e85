// Input that a host hands to the machine at a scan-out.
#pragma once

#include <cstdint>

namespace pc {

struct InputEvent {
  enum class Kind : std::uint8_t {
    move,
    move_by,
    press,
    release,
    release_all,
    key,
    quit,
    speed_step,  // x: +1 a speed faster, -1 slower (the frame's speeds)
    speed_to,    // x: the frame's speeds[x]
  };

  Kind kind = Kind::move;
  // move: the pointer on pixel (x, y) of a picture `width` by `height` pixels, as the host
  // shows it or the input script names it. move_by: the mouse moved by (x, y) pixels of such
  // a picture, from wherever the driver has its pointer, as a PC mouse reports motion.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int button = 0;              // press, release: 0 left, 1 right, 2 middle
  std::uint8_t scan_code = 0;  // key
  std::uint8_t character = 0;  // key: 0 for keys without a character

  static InputEvent move_to(int x, int y, int width, int height) {
    InputEvent e;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    return e;
  }
  static InputEvent move_by(int dx, int dy, int width, int height) {
    InputEvent e = move_to(dx, dy, width, height);
    e.kind = Kind::move_by;
    return e;
  }
  // The machine's speed a step faster (+1) or slower (-1), or one of the frame's speeds.
  static InputEvent speed_changed(Kind step_or_to, int value) {
    InputEvent e;
    e.kind = step_or_to;
    e.x = value;
    return e;
  }
  // Every button held let go, as when the window loses the focus.
  static InputEvent release_everything() {
    InputEvent e;
    e.kind = Kind::release_all;
    return e;
  }
  static InputEvent button_change(Kind press_or_release, int button) {
    InputEvent e;
    e.kind = press_or_release;
    e.button = button;
    return e;
  }
  static InputEvent key_struck(std::uint8_t scan_code, std::uint8_t character) {
    InputEvent e;
    e.kind = Kind::key;
    e.scan_code = scan_code;
    e.character = character;
    return e;
  }
  static InputEvent quit_request() {
    InputEvent e;
    e.kind = Kind::quit;
    return e;
  }
};

}  // namespace pc
