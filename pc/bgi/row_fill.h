// The graphics library's fills of rows of display memory: bar's rectangles and floodfill's
// runs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::bgi {

// Sets `width` bytes to `colour` in each of `rows` rows, the first at `first` and each next
// one `stride` bytes further on. Nothing outside those bytes is touched.
void fill_rows(std::uint8_t* first, std::size_t width, std::size_t rows, std::ptrdiff_t stride,
               std::uint8_t colour);

}  // namespace pc::bgi
