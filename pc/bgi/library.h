// The graphics library's own state: the registered drivers, the loaded driver, and the
// current colour, fill style and viewport. Internal to the library's sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/bgi/driver_file.h"

namespace pc::bgi {

struct UserDriver {
  std::string name;
  int (*detect)() = nullptr;
};

struct Viewport {
  int left = 0, top = 0, right = 319, bottom = 199;
  bool clip = true;
};

struct Library {
  static constexpr int kMaxUserDrivers = 10;
  static constexpr int kFirstUserDriver = 11;  // numbers of user drivers start here

  std::vector<UserDriver> drivers;
  bool open = false;
  int result = 0;  // graphresult()
  std::uint8_t mode_before = 0x03;
  DriverDescription driver;
  int mode = 0;
  int color = 255;
  int fill_pattern = 1;
  int fill_color = 255;
  Viewport viewport;
  // Counts for the page's figures: calls made with the driver open, and bars among them.
  std::uint64_t calls = 0;
  std::uint64_t bars = 0;
};

// Writes the library's message for a call made without an open driver and ends the
// program with status 255.
[[noreturn]] void fail_not_initialized();

// The library, after letting the hardware catch up; ends the program when no driver is open.
Library& open_library();

}  // namespace pc::bgi

#include "pc/memory.h"

namespace pc::bgi {

// One pixel in `color`, dropped when it lies outside the viewport.
inline void plot(const Library& lib, int x, int y, int color) {
  const Viewport& v = lib.viewport;
  x += v.left;
  y += v.top;
  if (v.clip && (x < v.left || x > v.right || y < v.top || y > v.bottom)) return;
  if (x < 0 || x > 319 || y < 0 || y > 199) return;
  vga_window()[y * 320 + x] = static_cast<std::uint8_t>(color);
}

}  // namespace pc::bgi
