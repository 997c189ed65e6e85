// The graphics library's own state: the registered drivers, the loaded driver, and the
// current colour, fill style and viewport. Internal to the library's sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/bgi/driver_file.h"

namespace pc {
class Machine;
}

namespace pc::bgi {

struct UserDriver {
  std::string name;
  int (*detect)() = nullptr;
};

struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool clip = true;
};

// What floodfill keeps between calls, so that none allocates or clears a table: a mark a
// pixel, whose generation tells the runs of the fill under way from older ones, and the
// stack of runs still to look past.
struct FloodFillState {
  struct Pending {
    int y, left, right, dir;  // a filled run of row y whose neighbour row y + dir is to scan
  };
  std::vector<std::uint32_t> marks;
  std::uint32_t generation = 0;
  std::vector<Pending> pending;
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
  int screen_width = 0;  // the driver mode's screen, in pixels
  int screen_height = 0;
  int color = 255;
  int fill_pattern = 1;
  int fill_color = 255;
  Viewport viewport;
  FloodFillState flood_fill;
  // Bytes of the video card's memory drawn or read since the machine last charged them for
  // its pace: a count beside the library's state, kept by drawing that is otherwise const.
  mutable std::uint64_t bytes_drawn = 0;
  // Why the last initgraph found no driver file it could read, as the machine's own line
  // says it when the library's failure ends the program; empty when it found one.
  std::string missing_driver;
  // Counts for the page's figures: calls made with the driver open, and bars among them.
  std::uint64_t calls = 0;
  std::uint64_t bars = 0;
};

// Writes the library's message for a call made without an open driver and ends the
// program with status 255. When the driver file was missing or unreadable, the machine adds
// a line of its own on standard error saying which file, and where it was looked for.
[[noreturn]] void fail_not_initialized();

// A call into the library: counted for the machine's pace, then the hardware catches up.
Machine& enter_library();

// The library, after entering it; ends the program when no driver is open.
Library& open_library();

}  // namespace pc::bgi
