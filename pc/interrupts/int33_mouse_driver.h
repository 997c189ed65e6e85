// The mouse driver behind interrupt 33h, with the Microsoft mouse interface. Positions
// are in driver units: two per pixel across (0 to 639 by default), one per row down.
#pragma once

#include <array>
#include <cstdint>

struct Registers;

namespace pc {

struct MouseDriver {
  static constexpr int kButtons = 3;

  struct ButtonLog {
    std::uint16_t count = 0;  // events since the last query of this kind for this button
    std::int16_t x = 0;       // where the last one happened
    std::int16_t y = 0;
  };

  bool installed = true;  // false: no driver answers, every call leaves the registers alone
  std::int16_t x = 320;
  std::int16_t y = 100;
  std::int16_t min_x = 0, max_x = 639;
  std::int16_t min_y = 0, max_y = 199;
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  std::array<ButtonLog, kButtons> presses{};
  std::array<ButtonLog, kButtons> releases{};
  int visibility = -1;  // the cursor shows while this is 0

  // The pointer, counters, ranges and cursor as a reset leaves them.
  void reset();
  // Places the pointer, kept inside the current ranges.
  void place(int new_x, int new_y);
  // Input from the host: an absolute position in driver units, and button changes.
  void host_move(int new_x, int new_y) { place(new_x, new_y); }
  void host_press(int button);
  void host_release(int button);

  bool cursor_shown() const { return installed && visibility == 0; }
};

void mouse_interrupt(MouseDriver& driver, Registers& regs);

}  // namespace pc
