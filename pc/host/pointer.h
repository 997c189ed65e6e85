// Where a desktop's pointer falls on the picture a host shows.
#pragma once

#include <algorithm>

namespace pc {

// The pixel of a picture `pixels` wide under the middle of host pixel `at`, the picture
// taking `length` host pixels from `start`; beyond the picture, its edge. The middle, not
// the host pixel's left or top edge, picks the pixel shown there: on a picture 3.6 window
// pixels a row, window row 302 shows mostly row 84.
inline int pixel_under(double at, double start, double length, int pixels) {
  if (length <= 0 || pixels <= 0) return 0;
  const double middle = at + 0.5 - start;
  const int pixel = static_cast<int>(middle * pixels / length);
  return std::clamp(middle < 0 ? 0 : pixel, 0, pixels - 1);
}

}  // namespace pc
