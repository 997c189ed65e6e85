// The FPU's settings: the x87 control word (precision and rounding of extended arithmetic)
// and, for the double arithmetic beside it, SSE's MXCSR (rounding, flush-to-zero,
// denormals-are-zero). Results hang on both, so the machine sets them as a PC starts its
// program, and keeps host code from changing them under the program. Elsewhere than on
// x86-64 there are no such settings, and these do nothing.
#pragma once

#include <cstdint>

namespace pc::fpu {

struct Control {
  std::uint16_t x87 = 0;
  std::uint32_t mxcsr = 0;
  bool operator==(const Control&) const = default;
};

// 64-bit precision, rounding to nearest, every exception masked; SSE the same, with
// subnormals kept as they are.
inline constexpr Control kPowerOn{0x037F, 0x1F80};

Control read_control();
void write_control(const Control& control);

// Keeps the settings of the thread that made it, and puts them back when it goes.
class KeptControl {
 public:
  KeptControl() : kept_(read_control()) {}
  ~KeptControl() { write_control(kept_); }
  KeptControl(const KeptControl&) = delete;
  KeptControl& operator=(const KeptControl&) = delete;

 private:
  Control kept_;
};

}  // namespace pc::fpu
