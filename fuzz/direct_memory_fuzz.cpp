// Direct memory and frame-buffer access with arbitrary segments, offsets, lengths and
// coordinates, checked against a model of the real-mode address space: a byte array of its
// own, changed as the header describes each call. Offsets wrap within their segment,
// arguments wider than 16 bits keep their low 16 bits, and a pixel lies at offset
// y*320 + x of A000h taken modulo 65536. No call may reach past the address space or
// change a byte the model does not.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "lowlevel.h"
#include "pc/hardware/memory.h"

namespace {

// What the memory should hold.
class Model {
 public:
  Model() : bytes_(pc::kMemorySize) {}

  std::uint8_t* data() { return bytes_.data(); }
  std::uint8_t& at(unsigned segment, unsigned offset) {
    return bytes_[pc::linear(static_cast<std::uint16_t>(segment),
                             static_cast<std::uint16_t>(offset))];
  }
  std::uint8_t& pixel(int x, int y) {
    return at(pc::kVgaSegment, static_cast<unsigned>(y) * 320u + static_cast<unsigned>(x));
  }

  // Word by word towards higher addresses, each read whole before it is written, then the
  // odd byte.
  void move(unsigned seg_src, unsigned off_src, unsigned seg_dst, unsigned off_dst,
            unsigned length) {
    const std::uint16_t count = static_cast<std::uint16_t>(length);
    std::uint16_t s = static_cast<std::uint16_t>(off_src), d = static_cast<std::uint16_t>(off_dst);
    for (unsigned w = 0; w < count / 2u; ++w) {
      const std::uint8_t low = at(seg_src, s), high = at(seg_src, s + 1u);
      at(seg_dst, d) = low;
      at(seg_dst, d + 1u) = high;
      s = static_cast<std::uint16_t>(s + 2);
      d = static_cast<std::uint16_t>(d + 2);
    }
    if (count % 2) at(seg_dst, d) = at(seg_src, s);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A pattern in which nearby bytes differ, so a misplaced copy shows.
const std::vector<std::uint8_t>& pattern() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> b(pc::kMemorySize);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : b) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(state >> 16);
    }
    return b;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Model model;
  // The memory functions count the bytes they move for the machine's pace: a machine runs.
  static const bool booted = (mode13_fuzz::boot_headless(), true);
  (void)booted;
  std::memcpy(pc::memory, pattern().data(), pc::kMemorySize);
  std::memcpy(model.data(), pattern().data(), pc::kMemorySize);

  mode13_fuzz::Input in(data, size);
  for (int steps = 0; steps < 32 && in.remaining() > 0; ++steps) {
    const std::uint8_t op = in.byte();
    const bool wide = op & 0x80;  // arguments over their whole range rather than 16 bits
    auto address = [&]() -> unsigned { return wide ? in.dword() : in.word(); };
    auto coordinate = [&]() -> int {
      return wide ? static_cast<int>(in.dword()) : in.coordinate();
    };
    switch (op % 5) {
      case 0: {
        const unsigned segment = address(), offset = address();
        const std::uint8_t value = in.byte();
        m_putmem(segment, offset, value);
        model.at(segment, offset) = value;
        break;
      }
      case 1: {
        const unsigned segment = address(), offset = address();
        MODE13_FUZZ_CHECK(m_getmem(segment, offset) == model.at(segment, offset));
        break;
      }
      case 2: {
        const unsigned seg_src = address(), off_src = address();
        const unsigned seg_dst = address(), off_dst = address();
        const unsigned length = address();
        m_movmem(seg_src, off_src, seg_dst, off_dst, length);
        model.move(seg_src, off_src, seg_dst, off_dst, length);
        break;
      }
      case 3: {
        const int x = coordinate(), y = coordinate();
        const std::uint8_t color = in.byte();
        m_putpixel(x, y, color);
        model.pixel(x, y) = color;
        break;
      }
      case 4: {
        const int x = coordinate(), y = coordinate();
        const int color = m_getpixel(x, y);
        MODE13_FUZZ_CHECK(color >= 0 && color <= 255);
        MODE13_FUZZ_CHECK(color == model.pixel(x, y));
        break;
      }
    }
  }
  MODE13_FUZZ_CHECK(std::memcmp(pc::memory, model.data(), pc::kMemorySize) == 0);
  return 0;
}
