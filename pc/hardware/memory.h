// The real-mode address space of the stand-in PC: one byte array in which every
// segment:offset pair lies. The largest pair, FFFFh:FFFFh, names byte 10FFEFh, so the
// array is 1 MiB + 64 KiB - 16 bytes long and no pair ever reaches past it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

inline constexpr std::size_t kMemorySize = 0x10FFF0;
inline constexpr std::uint16_t kVgaSegment = 0xA000;   // the 64 KiB graphics window
inline constexpr std::uint16_t kTextSegment = 0xB800;  // the colour text screen
inline constexpr std::size_t kVgaWindowSize = 0x10000;

// The bytes themselves. A static array, so a pointer into it is a constant of the program
// and a store through it is a single instruction.
extern std::uint8_t memory[kMemorySize];

// The linear address that segment:offset names.
constexpr std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
  return std::uint32_t{segment} * 16u + offset;
}

// A pointer to the byte at segment:offset.
inline std::uint8_t* far_pointer(std::uint16_t segment, std::uint16_t offset) {
  return memory + linear(segment, offset);
}

// The frame buffer: A000h:0000, 65536 bytes, of which 0 to 63999 are the visible pixels.
inline std::uint8_t* vga_window() {
  return memory + linear(kVgaSegment, 0);
}

}  // namespace pc
