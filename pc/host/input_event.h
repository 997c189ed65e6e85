// Input that a host hands to the machine at a scan-out.
#pragma once

#include <cstdint>

namespace pc {

struct InputEvent {
  enum class Kind : std::uint8_t { move, press, release, key, quit };

  Kind kind = Kind::move;
  int x = 0;  // move: the pointer on pixel (x, y) of a picture `width` by `height`
  int y = 0;  //   pixels, as the host shows it or the input script names it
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
