// distanza, defined here and always inlined where a program calls it. Called, it saves and
// restores five registers and its caller keeps its own values in memory across the call,
// which cost a loop such as the demo's move_land about a tenth of its time. Compilers do not
// inline it on their own: the fast paths and their tests make it long.
#pragma once

#include <cmath>

#include "pc/fpu/extended.h"

[[gnu::always_inline]] inline float distanza(float x1, float y1, float x2, float y2) {
  // Differences, squares and sum in extended precision; the root of the sum as a double.
  const pc::extended dx = static_cast<pc::extended>(x1) - x2;
  const pc::extended dy = static_cast<pc::extended>(y1) - y2;
  const pc::extended sum = dx * dx + dy * dy;
  return static_cast<float>(std::sqrt(pc::to_double(sum)));
}
