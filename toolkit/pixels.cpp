// Direct pixel writes into the frame buffer at A000h.
#include <cstdint>

#include "lowlevel.h"
#include "pc/hardware/memory.h"

void m_putpixel(int m_x, int m_y, unsigned char m_color) {
  std::uint8_t* const segmento = pc::vga_window();
  // The offset in 16 bits, as the machine forms it: product and sum modulo 65536.
  const std::uint16_t offset =
      static_cast<std::uint16_t>(static_cast<unsigned>(m_y) * 320u + static_cast<unsigned>(m_x));
  segmento[offset] = m_color;
}
