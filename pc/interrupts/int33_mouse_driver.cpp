#include "pc/interrupts/int33_mouse_driver.h"

#include <algorithm>
#include <utility>

#include "pc/hardware/registers.h"
#include "pc/machine.h"

namespace pc {

namespace {

void clamp_into_ranges(MouseDriver& d) {
  d.x = std::clamp(d.x, d.min_x, d.max_x);
  d.y = std::clamp(d.y, d.min_y, d.max_y);
}

// Functions 5 and 6: report one button's log, then clear its count.
void report(MouseDriver& d, std::array<MouseDriver::ButtonLog, 3>& logs, Registers& regs) {
  const std::uint16_t button = regs.bx.x;
  regs.ax.x = d.buttons;
  if (button >= MouseDriver::kButtons) {
    regs.bx.x = 0;
    regs.cx.x = 0;
    regs.dx.x = 0;
    return;
  }
  MouseDriver::ButtonLog& log = logs[button];
  regs.bx.x = log.count;
  regs.cx.x = static_cast<std::uint16_t>(log.x);
  regs.dx.x = static_cast<std::uint16_t>(log.y);
  log.count = 0;
}

// Functions 7 and 8 take their two limits in either order.
void set_range(std::int16_t& low, std::int16_t& high, Registers& regs) {
  std::int16_t a = static_cast<std::int16_t>(regs.cx.x);
  std::int16_t b = static_cast<std::int16_t>(regs.dx.x);
  if (a > b) std::swap(a, b);
  low = a;
  high = b;
}

}  // namespace

void MouseDriver::reset() {
  min_x = 0;
  max_x = kUnitsAcross - 1;
  min_y = 0;
  max_y = kUnitsDown - 1;
  x = kUnitsAcross / 2;
  y = kUnitsDown / 2;
  presses = {};
  releases = {};
  visibility = -1;
}

void MouseDriver::place(int new_x, int new_y) {
  x = static_cast<std::int16_t>(std::clamp(new_x, int{min_x}, int{max_x}));
  y = static_cast<std::int16_t>(std::clamp(new_y, int{min_y}, int{max_y}));
}

void MouseDriver::host_press(int button) {
  if (button < 0 || button >= kButtons) return;
  const std::uint16_t bit = static_cast<std::uint16_t>(1u << button);
  if (buttons & bit) return;
  buttons |= bit;
  presses[button] = {static_cast<std::uint16_t>(presses[button].count + 1), x, y};
}

void MouseDriver::host_release(int button) {
  if (button < 0 || button >= kButtons) return;
  const std::uint16_t bit = static_cast<std::uint16_t>(1u << button);
  if (!(buttons & bit)) return;
  buttons &= static_cast<std::uint16_t>(~bit);
  releases[button] = {static_cast<std::uint16_t>(releases[button].count + 1), x, y};
}

void mouse_driver_33h(Machine& machine, Registers& regs) {
  MouseDriver& d = machine.mouse;
  // With no driver installed the vector leads nowhere and the registers stay as they were.
  if (!d.installed) return;
  switch (regs.ax.x) {
    case 0x0000:  // INT 33h AX=0000h: reset driver and read status
    case 0x0021:  // INT 33h AX=0021h: software reset
      d.reset();
      regs.ax.x = 0xFFFF;
      regs.bx.x = MouseDriver::kButtons;
      return;
    case 0x0001:  // INT 33h AX=0001h: show cursor; the counter never rises above 0
      if (d.visibility < 0) ++d.visibility;
      return;
    case 0x0002:  // INT 33h AX=0002h: hide cursor
      --d.visibility;
      return;
    case 0x0003:  // INT 33h AX=0003h: get position and button status
      regs.bx.x = d.buttons;
      regs.cx.x = static_cast<std::uint16_t>(d.x);
      regs.dx.x = static_cast<std::uint16_t>(d.y);
      return;
    case 0x0004:  // INT 33h AX=0004h: set cursor position
      d.place(static_cast<std::int16_t>(regs.cx.x), static_cast<std::int16_t>(regs.dx.x));
      return;
    case 0x0005:  // INT 33h AX=0005h: get button press information
      report(d, d.presses, regs);
      return;
    case 0x0006:  // INT 33h AX=0006h: get button release information
      report(d, d.releases, regs);
      return;
    case 0x0007:  // INT 33h AX=0007h: set horizontal range
      set_range(d.min_x, d.max_x, regs);
      clamp_into_ranges(d);
      return;
    case 0x0008:  // INT 33h AX=0008h: set vertical range
      set_range(d.min_y, d.max_y, regs);
      clamp_into_ranges(d);
      return;
    default:
      return;
  }
}

}  // namespace pc
