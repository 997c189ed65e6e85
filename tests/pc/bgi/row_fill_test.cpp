// The library's row fills: every byte of each row set, none beside them, whatever the
// row's width and where it starts against the processor's store alignment.
#include "pc/bgi/row_fill.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint8_t kBackground = 0xA5;
constexpr std::uint8_t kColour = 0x3C;

TEST(RowFill, SetsEachRowsBytesAndNoneBesideThem) {
  const std::size_t widths[] = {1, 2, 15, 31, 32, 33, 63, 64, 65, 95, 301, 320, 4097};
  const std::size_t row_counts[] = {1, 3};
  // Rows with gaps between them, and rows that lie end to end.
  const std::size_t gaps[] = {19, 0};
  for (const std::size_t width : widths)
    for (const std::size_t rows : row_counts)
      for (const std::size_t gap : gaps)
        for (std::size_t offset = 0; offset < 64; ++offset) {
          const std::size_t stride = width + gap;
          std::vector<std::uint8_t> memory(64 + offset + rows * stride + 64, kBackground);
          // Start at `offset` bytes past a 64-byte boundary, so that every alignment is met.
          const auto base = reinterpret_cast<std::uintptr_t>(memory.data());
          const std::size_t start = ((64 - base % 64) % 64) + offset;
          pc::bgi::fill_rows(memory.data() + start, width, rows,
                             static_cast<std::ptrdiff_t>(stride), kColour);
          for (std::size_t i = 0; i < memory.size(); ++i) {
            const bool inside =
                i >= start && (i - start) / stride < rows && (i - start) % stride < width;
            ASSERT_EQ(memory[i], inside ? kColour : kBackground)
                << "width " << width << ", " << rows << " rows, gap " << gap << ", offset "
                << offset << ": byte " << static_cast<std::ptrdiff_t>(i - start)
                << " from the first row's start";
          }
        }
}

TEST(RowFill, NoRowsOrAnEmptyRowTouchNothing) {
  std::vector<std::uint8_t> memory(128, kBackground);
  pc::bgi::fill_rows(memory.data() + 10, 40, 0, 50, kColour);
  pc::bgi::fill_rows(memory.data() + 10, 40, 0, 40, kColour);  // end to end, but none
  pc::bgi::fill_rows(memory.data() + 10, 0, 2, 50, kColour);
  for (const std::uint8_t byte : memory) ASSERT_EQ(byte, kBackground);
}

}  // namespace
