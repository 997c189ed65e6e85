// The pointer's position and the press information, with the halving of driver units.
#include <cstdint>

#include "button_information.h"
#include "mouse.h"
#include "pc/runtime/dos.h"

void coordmouse(int& x, int& y) {
  Registers regs;
  regs.ax.x = 0x0003;  // get position and button status
  intr(0x33, regs);
  const std::int16_t mx = static_cast<std::int16_t>(regs.cx.x);
  const std::int16_t my = static_cast<std::int16_t>(regs.dx.x);
  // The driver counts two units a pixel across; a product with 0.5f truncates towards 0.
  x = static_cast<int>(mx * 0.5f);
  y = my;
}

void button_information(std::uint16_t function, int& stato, int& conteggio, int pulsante) {
  Registers regs;
  regs.ax.x = function;
  regs.bx.x = static_cast<std::uint16_t>(pulsante);
  intr(0x33, regs);
  stato = static_cast<std::int16_t>(regs.ax.x);
  conteggio = static_cast<std::int16_t>(regs.bx.x);
}

void mouseottinfoppremuto(int& stato, int& conteggio, int pulsante) {
  button_information(0x0005, stato, conteggio, pulsante);  // get button press information
}

int mousedpremuto() {
  int stato, conteggio;
  mouseottinfoppremuto(stato, conteggio, 1);
  return stato == 2 ? 1 : 0;
}
