// The processor's general registers as a software interrupt takes and gives them back.
// Types of the program's own world: no namespace, as the DOS runtime declares them.
#pragma once

#include <cstdint>

// One 16-bit register with its two 8-bit halves.
struct Reg {
  std::uint16_t x = 0;

  constexpr std::uint8_t h() const { return static_cast<std::uint8_t>(x >> 8); }
  constexpr std::uint8_t l() const { return static_cast<std::uint8_t>(x & 0xFF); }
  constexpr void set_h(std::uint8_t v) { x = static_cast<std::uint16_t>((x & 0x00FF) | (v << 8)); }
  constexpr void set_l(std::uint8_t v) { x = static_cast<std::uint16_t>((x & 0xFF00) | v); }
};

// The registers a software interrupt takes and gives back.
struct Registers {
  Reg ax, bx, cx, dx;
};
