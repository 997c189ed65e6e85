// The mouse services over interrupt 33h: reset, cursor, travel limits, release information
// and the yes/no tests built on the driver's button mask and counters.
#include <cstdint>

#include "button_information.h"
#include "mouse.h"
#include "pc/runtime/dos.h"

namespace {

// A horizontal pixel value in the driver's units: the 16-bit value times 2, of which the
// driver gets the low 16 bits.
std::uint16_t driver_units(int pixels) {
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(pixels) * 2);
}

std::uint16_t word(int value) {
  return static_cast<std::uint16_t>(value);
}

// Calls the driver with AX = `function` and nothing else set.
void call_driver(std::uint16_t function) {
  Registers regs;
  regs.ax.x = function;
  intr(0x33, regs);
}

}  // namespace

int mouseinit() {
  Registers regs;
  regs.ax.x = 0x0000;  // reset driver and read status
  intr(0x33, regs);
  // The status word as it comes: FFFFh, that is -1, when a driver answers. BX is dropped.
  return static_cast<std::int16_t>(regs.ax.x);
}

void mousereset() {
  call_driver(0x0021);
}  // software reset; status and buttons dropped

void mostramouse() {
  call_driver(0x0001);
}  // show cursor

void nascondimouse() {
  call_driver(0x0002);
}  // hide cursor

void mouseimpostaposizione(int x, int y) {
  Registers regs;
  regs.ax.x = 0x0004;  // set cursor position
  regs.cx.x = driver_units(x);
  regs.dx.x = word(y);
  intr(0x33, regs);
}

void mouseimpostafinestra(int minx, int miny, int maxx, int maxy) {
  // Both ranges, always in this order; the driver is handed the values as they are.
  Registers regs;
  regs.ax.x = 0x0007;  // set horizontal range
  regs.bx.x = 0;
  regs.cx.x = driver_units(minx);
  regs.dx.x = driver_units(maxx);
  intr(0x33, regs);
  regs = Registers{};
  regs.ax.x = 0x0008;  // set vertical range
  regs.bx.x = 0;
  regs.cx.x = word(miny);
  regs.dx.x = word(maxy);
  intr(0x33, regs);
}

void mouseottinfoprilasciato(int& stato, int& conteggio, int pulsante) {
  button_information(0x0006, stato, conteggio, pulsante);  // get button release information
}

int mousespremuto() {
  int stato, conteggio;
  mouseottinfoppremuto(stato, conteggio, 0);
  return stato == 1 ? 1 : 0;
}

namespace {

// A release of `pulsante` since the last query, with every button up now.
int released_alone(int pulsante) {
  int stato, conteggio;
  mouseottinfoprilasciato(stato, conteggio, pulsante);
  return stato == 0 && static_cast<std::int16_t>(conteggio) > 0 ? 1 : 0;
}

}  // namespace

int mousesrilasciato() {
  return released_alone(0);
}

int mousedrilasciato() {
  return released_alone(1);
}

int mousepremuto() {
  // The right button is asked about only when the left test fails.
  if (mousespremuto()) return 1;
  return mousedpremuto() ? 1 : 0;
}

int getmouse(int x, int y, int x1, int y1, int& mx, int& my) {
  int px, py;
  coordmouse(px, py);
  mx = px;
  my = py;
  const std::int16_t left = static_cast<std::int16_t>(x), top = static_cast<std::int16_t>(y);
  const std::int16_t right = static_cast<std::int16_t>(x1), bottom = static_cast<std::int16_t>(y1);
  const std::int16_t pointer_x = static_cast<std::int16_t>(px);
  const std::int16_t pointer_y = static_cast<std::int16_t>(py);
  return left <= pointer_x && pointer_x <= right && top <= pointer_y && pointer_y <= bottom ? 1 : 0;
}

int getmouse(int x, int y, int x1, int y1) {
  int mx, my;
  return getmouse(x, y, x1, y1, mx, my);
}
