// The distance between two points of the plane.
#include <cmath>

#include "graph.h"

float distanza(float x1, float y1, float x2, float y2) {
  // Differences, squares and sum in extended precision; the root of the sum as a double.
  const long double dx = static_cast<long double>(x1) - x2;
  const long double dy = static_cast<long double>(y1) - y2;
  const long double sum = dx * dx + dy * dy;
  return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}
