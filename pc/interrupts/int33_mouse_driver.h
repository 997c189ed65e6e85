// The mouse driver behind interrupt 33h, with the Microsoft mouse interface. Positions
// are in driver units: its virtual screen is 640 units across and 200 down in every mode
// the machine has, so two units a pixel across in 320-pixel modes.
#pragma once

#include <array>
#include <cstdint>

struct Registers;

namespace pc {

class Machine;

struct MouseDriver {
  static constexpr int kButtons = 3;
  static constexpr int kUnitsAcross = 640;
  static constexpr int kUnitsDown = 200;

  struct ButtonLog {
    std::uint16_t count = 0;  // events since the last query of this kind for this button
    std::int16_t x = 0;       // where the last one happened
    std::int16_t y = 0;
  };

  bool installed = true;  // false: no driver answers, every call leaves the registers alone
  std::int16_t x, y;
  std::int16_t min_x, max_x;
  std::int16_t min_y, max_y;
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  std::array<ButtonLog, kButtons> presses;
  std::array<ButtonLog, kButtons> releases;
  int visibility;  // the cursor shows while this is 0

  MouseDriver() { reset(); }

  // The pointer, counters, ranges and cursor as a reset leaves them: the pointer in the
  // middle of the screen, the whole screen its range, the cursor hidden.
  void reset();
  // Places the pointer, kept inside the current ranges.
  void place(int new_x, int new_y);
  // Input from the host: an absolute position in driver units, motion in driver units, and
  // button changes.
  void host_move(int new_x, int new_y) { place(new_x, new_y); }
  void host_move_by(int dx, int dy) { place(x + dx, y + dy); }
  void host_press(int button);
  void host_release(int button);

  bool cursor_shown() const { return installed && visibility == 0; }
};

void mouse_driver_33h(Machine& machine, Registers& regs);

}  // namespace pc
