// Video modes through the BIOS, the frame buffer read back, and memory by segment and
// offset. None of this goes through the graphics library.
#include <cstdint>

#include "lowlevel.h"
#include "pc/hardware/memory.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"

namespace {

// A segment or offset is a 16-bit value; wider arguments keep their low 16 bits.
std::uint16_t low16(unsigned int value) {
  return static_cast<std::uint16_t>(value);
}

void set_video_mode(std::uint8_t mode) {
  Registers regs;
  regs.ax.set_h(0x00);
  regs.ax.set_l(mode);
  intr(0x10, regs);
}

}  // namespace

// Bit 7 of the mode stays clear, so the BIOS clears the display memory too. The library is
// not told: what it holds about the display is left as it was.
void m_grafica() {
  set_video_mode(0x13);
}
void m_closegraph() {
  set_video_mode(0x00);
}

int m_getpixel(int m_x, int m_y) {
  const std::uint16_t segmento = pc::kVgaSegment;
  // Product and sum modulo 65536: a pair off the screen reads another byte of the window.
  const std::uint16_t offset =
      static_cast<std::uint16_t>(static_cast<unsigned>(m_y) * 320u + static_cast<unsigned>(m_x));
  const unsigned char m_color = *pc::far_pointer(segmento, offset);
  return m_color;
}

// The bytes these three move reach the stand-in's count of the program's memory work, which
// a period PC's pace charges.
void m_putmem(unsigned int segmento, unsigned int off, unsigned char valore) {
  pc::machine().count_memory(pc::linear(low16(segmento), low16(off)), 1);
  *pc::far_pointer(low16(segmento), low16(off)) = valore;
}

unsigned char m_getmem(unsigned int segmento, unsigned int off) {
  pc::machine().count_memory(pc::linear(low16(segmento), low16(off)), 1);
  const unsigned char valore = *pc::far_pointer(low16(segmento), low16(off));
  return valore;
}

void m_movmem(unsigned int seg_src, unsigned int off_src, unsigned int seg_dst,
              unsigned int off_dst, unsigned int lunghezza) {
  const std::uint16_t source_segment = low16(seg_src);
  const std::uint16_t target_segment = low16(seg_dst);
  std::uint16_t source = low16(off_src);
  std::uint16_t target = low16(off_dst);
  const std::uint16_t count = low16(lunghezza);
  pc::machine().count_memory(pc::linear(source_segment, source), count);
  pc::machine().count_memory(pc::linear(target_segment, target), count);
  // One word at a time towards higher addresses, read whole before it is written, so an
  // overlapping copy sees the words it has just written. Every offset, the high byte's of a
  // word at FFFFh included, wraps within its segment.
  for (std::uint16_t words = count / 2; words > 0; --words) {
    const std::uint8_t low = *pc::far_pointer(source_segment, source);
    const std::uint8_t high =
        *pc::far_pointer(source_segment, static_cast<std::uint16_t>(source + 1));
    *pc::far_pointer(target_segment, target) = low;
    *pc::far_pointer(target_segment, static_cast<std::uint16_t>(target + 1)) = high;
    source = static_cast<std::uint16_t>(source + 2);
    target = static_cast<std::uint16_t>(target + 2);
  }
  if (count % 2 != 0)
    *pc::far_pointer(target_segment, target) = *pc::far_pointer(source_segment, source);
}
