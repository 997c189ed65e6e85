// The distance between two points of the plane.
#include <cmath>

#include "graph.h"
#include "pc/fpu/extended.h"

float distanza(float x1, float y1, float x2, float y2) {
  // Differences, squares and sum in extended precision; the root of the sum as a double.
  const pc::extended dx = static_cast<pc::extended>(x1) - x2;
  const pc::extended dy = static_cast<pc::extended>(y1) - y2;
  const pc::extended sum = dx * dx + dy * dy;
  return static_cast<float>(std::sqrt(pc::to_double(sum)));
}
