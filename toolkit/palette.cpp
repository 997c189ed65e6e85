// The standard palette and the 256 colour registers through the video BIOS.
#include <cstdint>

#include "graph.h"
#include "pc/runtime/dos.h"

void grafica_palette() {
  // Eight ramps of 32 entries. The band starts are 31.5 n rounded down, so every other pair
  // of bands shares an entry; the lower band writes it last, in the final step.
  for (int b = 0; b <= 31; b++) {
    const int a = 2 * b;
    setrgbpalette(b, a, a, a);                  // black to near white
    setrgbpalette(b + 31, 63 - a, 63 - a, 63);  // white to blue
    setrgbpalette(b + 63, a, 0, 63 - a);        // blue to red
    setrgbpalette(b + 94, 63 - a, a, 0);        // red to green
    setrgbpalette(b + 126, a, 63, 0);           // green to yellow
    setrgbpalette(b + 157, 63, 63 - a, a);      // yellow to magenta
    setrgbpalette(b + 189, 63 - a, a, 63);      // magenta to cyan
    setrgbpalette(b + 220, 0, 63 - a, 63 - a);  // cyan to black
  }
}

void set_palette(char* palette) {
  Registers regs;
  for (int k = 0; k < 256; k++) {
    // Function 1010h: set register BX to red DH, green CH, blue CL; the bytes go unchanged.
    regs.ax.x = 0x1010;
    regs.bx.x = static_cast<std::uint16_t>(k);
    regs.dx.set_h(static_cast<unsigned char>(palette[3 * k]));
    regs.cx.set_h(static_cast<unsigned char>(palette[3 * k + 1]));
    regs.cx.set_l(static_cast<unsigned char>(palette[3 * k + 2]));
    intr(0x10, regs);
  }
}

void get_palette(char* palette) {
  Registers regs;
  for (int k = 0; k < 256; k++) {
    // Function 1015h: read register BX into red DH, green CH, blue CL.
    regs.ax.x = 0x1015;
    regs.bx.x = static_cast<std::uint16_t>(k);
    intr(0x10, regs);
    palette[3 * k] = static_cast<char>(regs.dx.h());
    palette[3 * k + 1] = static_cast<char>(regs.cx.h());
    palette[3 * k + 2] = static_cast<char>(regs.cx.l());
  }
}
