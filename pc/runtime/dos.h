// The DOS runtime of the stand-in PC: software interrupts and the speaker, as a program of
// the time reaches them.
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

// ---- software interrupts ---------------------------------------------------------------
// Calls interrupt `number` with `regs`. The machine provides 10h (video BIOS), 16h
// (keyboard BIOS), 21h (DOS) and 33h (mouse driver); a function it does not provide leaves
// the registers as they were.
void intr(int number, Registers& regs);

// ---- speaker and waiting ---------------------------------------------------------------
void sound(unsigned frequency);     // starts a tone of `frequency` Hz and returns at once
void nosound();                     // switches the speaker off
void delay(unsigned milliseconds);  // returns when the time has passed
