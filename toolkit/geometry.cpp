// Angles, distances in space, rotations in the plane and the length of a string.
//
// Every intermediate value is extended (64-bit significand, as the x87 holds it); a value
// becomes a double only where the routine stores it: its result, and in rotax the angle in
// radians and its cosine and sine.
#include <cmath>
#include <cstdint>
#include <limits>

#include "graph.h"
#include "pc/fpu/extended.h"

namespace {

using pc::extended;
using pc::to_double;

constexpr double kPi = 3.141592653589793;          // the double nearest to pi
constexpr double kDegreesToRadians = 0.00555555;   // 1/180 truncated: 0.999999 of it
constexpr float kHalfTurnDegrees = 180.0f;         // a single-precision constant
constexpr double kOneOverPi = 0.3183098861837907;  // the double nearest to 1/pi

// The turned point's two coordinates, x first, each stored as soon as it is computed.
void turn(double x, double y, double x0, double y0, double alfacos, double alfasin, double& x1,
          double& y1) {
  const extended dx = static_cast<extended>(x) - x0;
  const extended dy = static_cast<extended>(y) - y0;
  x1 = to_double((dx * alfacos - dy * alfasin) + x0);
  y1 = to_double((dx * alfasin + dy * alfacos) + y0);
}

}  // namespace

double grad_rad(double gradi) {
  return to_double(static_cast<extended>(kPi) * gradi * kDegreesToRadians);
}

double rad_grad(double radianti) {
  return to_double(static_cast<extended>(radianti) * kHalfTurnDegrees * kOneOverPi);
}

double distanza_3D(double x1, double y1, double h1, double x2, double y2, double h2) {
  const extended dx = static_cast<extended>(x1) - x2;
  const extended dy = static_cast<extended>(y1) - y2;
  const extended dh = static_cast<extended>(h1) - h2;
  // sqrt takes a double: the sum is rounded to one on the way, infinity when it is too large.
  return std::sqrt(to_double(dx * dx + dy * dy + dh * dh));
}

void rotax(double x, double y, double x0, double y0, double angle, double& x1, double& y1) {
  const double radianti = grad_rad(angle);
  const double alfacos = std::cos(radianti);
  const double alfasin = std::sin(radianti);
  turn(x, y, x0, y0, alfacos, alfasin, x1, y1);
}

void rotax_pro(double x, double y, double x0, double y0, double cos_angle, double sin_angle,
               double& x1, double& y1) {
  turn(x, y, x0, y0, cos_angle, sin_angle, x1, y1);
}

int lung_string(const char* string) {
  // A 16-bit signed count: past 32767 it wraps to -32768, as the 16-bit register does.
  std::int16_t lung = 0;
  for (const char* p = string; *p != '\0'; ++p) lung = static_cast<std::int16_t>(lung + 1);
  return lung;
}
