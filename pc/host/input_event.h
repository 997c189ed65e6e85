// Input that a host hands to the machine at a scan-out.
#pragma once

#include <cstdint>

namespace pc {

struct InputEvent {
  enum class Kind : std::uint8_t { move, press, release, key, quit };

  Kind kind = Kind::move;
  int x = 0;                   // move: horizontal in mouse driver units (two per pixel)
  int y = 0;                   // move: vertical in pixels
  int button = 0;              // press, release: 0 left, 1 right, 2 middle
  std::uint8_t scan_code = 0;  // key
  std::uint8_t character = 0;  // key: 0 for keys without a character
};

}  // namespace pc
