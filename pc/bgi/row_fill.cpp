// Row fills. The C library's memset writes a row of a few hundred bytes with unaligned
// 32-byte stores, and on current x86-64 processors a store that straddles two cache lines
// costs about two: a screen row at an odd offset pays that on most of its stores. Where the
// processor has AVX, a row is written as one unaligned store at each end and aligned 32-byte
// stores between them, about twice as fast for the rows bar and floodfill write, and no
// slower for a whole screen. Elsewhere (older processors, WebAssembly) memset does it.
#include "pc/bgi/row_fill.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pc::bgi {

namespace {

void fill_rows_by_memset(std::uint8_t* row, std::size_t width, std::size_t rows,
                         std::ptrdiff_t stride, std::uint8_t colour) {
  for (; rows > 0; --rows, row += stride) std::memset(row, colour, width);
}

#if defined(__x86_64__)
constexpr std::size_t kVector = 32;

// For rows of at least 32 bytes: the ends unaligned (they may overlap the aligned stores),
// the 32-byte blocks in between aligned.
[[gnu::target("avx")]] void fill_rows_by_aligned_stores(std::uint8_t* row, std::size_t width,
                                                        std::size_t rows, std::ptrdiff_t stride,
                                                        std::uint8_t colour) {
  const __m256i pattern = _mm256_set1_epi8(static_cast<char>(colour));
  for (; rows > 0; --rows, row += stride) {
    std::uint8_t* const end = row + width;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row), pattern);
    // Addresses as integers, so that no pointer past the row is formed.
    const auto end_address = reinterpret_cast<std::uintptr_t>(end);
    auto block = (reinterpret_cast<std::uintptr_t>(row) + kVector) & ~(std::uintptr_t{kVector} - 1);
    for (; block + kVector <= end_address; block += kVector)
      _mm256_store_si256(reinterpret_cast<__m256i*>(block), pattern);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - kVector), pattern);
  }
}

// Asked once, as the program loads; the features are read first, since this may run before
// the compiler's own start-up code has.
const bool has_avx = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx") != 0;
}();
#endif

}  // namespace

void fill_rows(std::uint8_t* first, std::size_t width, std::size_t rows, std::ptrdiff_t stride,
               std::uint8_t colour) {
  // Rows that lie end to end are one fill.
  if (static_cast<std::ptrdiff_t>(width) == stride) {
    width *= rows;
    rows = 1;
  }
#if defined(__x86_64__)
  if (width >= kVector && has_avx) {
    fill_rows_by_aligned_stores(first, width, rows, stride, colour);
    return;
  }
#endif
  fill_rows_by_memset(first, width, rows, stride, colour);
}

}  // namespace pc::bgi
