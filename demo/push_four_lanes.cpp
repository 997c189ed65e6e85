// The pushes of four points at once, in AVX2 doubles, giving the same bits as the reference
// (distanza's sum of squares in 64-bit-significand arithmetic rounded to double, then 5/d² in
// the same arithmetic rounded to double).
//
// Why doubles can give those bits: with the pointer within ±4096 and the height, rounded to
// float, on the grid of 2^-20 within ±4096, every difference is exact and the sum of squares S
// is formed exactly as high + low. Rounded once to double it is r; the reference instead
// rounds the squares and the sum to 64 bits first, which moves S by less than 2^-62 of itself,
// and then to double, which gives r as well unless S lies that close to a point halfway
// between two doubles. The same holds for the quotient 5/d², whose exact rest comes from an
// FMA. Lanes near a halfway point, and points outside those ranges, take the reference.
//
// This file is built for AVX2 and FMA and without contracting a·b + c into an FMA, which
// would break the exact rests. Nothing here may be reached on a processor without them.
#include <immintrin.h>

#include <cstdint>

#include "push.h"

namespace {

typedef double Lanes __attribute__((vector_size(32)));
typedef std::int64_t Mask __attribute__((vector_size(32)));

Lanes all(double v) {
  return Lanes{v, v, v, v};
}
Mask all_bits(std::int64_t v) {
  return Mask{v, v, v, v};
}
__m256d raw(Lanes v) {
  return reinterpret_cast<__m256d>(v);
}
Lanes lanes(__m256d v) {
  return reinterpret_cast<Lanes>(v);
}

Lanes magnitude(Lanes v) {
  return reinterpret_cast<Lanes>(reinterpret_cast<Mask>(v) & all_bits(0x7FFFFFFFFFFFFFFF));
}

// The power of two at or below a positive normal v: v with its significand cleared.
Lanes power_of_two_below(Lanes v) {
  return reinterpret_cast<Lanes>(reinterpret_cast<Mask>(v) & all_bits(0x7FF0000000000000));
}

// Adding and taking away 1.5·2^52 rounds to a whole number.
Lanes nearest_whole(Lanes v) {
  return (v + all(0x1.8p52)) - all(0x1.8p52);
}

constexpr double kReach = 4096;

// column_of(k) again: an inline function shared with other files could be kept by the linker
// in its AVX2 build and then run on any processor.
double column(int k) {
  return k * 220 / 110 + 50;
}

// Within ±4096 and a multiple of 2^-20 (adding and taking away 1.5·2^32 keeps it).
Mask on_the_grid(Lanes v) {
  return (magnitude(v) <= all(kReach)) & (((v + all(0x1.8p32)) - all(0x1.8p32)) == v);
}

// Whether r, a rounded value whose exact rest (value − r) is rest / scale, lies far enough
// from the points halfway between doubles: more than 2^-61 of r, where the reference's
// extra roundings move by less than 2^-62. At a power of two the halfway point below is
// nearer; such lanes count as clear only when exact.
Mask clear_of_halfway(Lanes r, Lanes rest, Lanes scale) {
  const Lanes power = power_of_two_below(r);
  const Lanes limit = power * all(0x1p-53 * (1.0 - 0x1p-7)) * scale;
  return (rest == all(0.0)) | ((magnitude(rest) < limit) & (r != power));
}

// The pushes of points k to k + 3, with the lanes that could not be sure left to the caller.
int four_pushes(double kx, double ky, int k, Lanes height, Lanes& valore) {
  const Lanes columns = {column(k), column(k + 1), column(k + 2), column(k + 3)};
  const Lanes y = lanes(_mm256_cvtps_pd(_mm256_cvtpd_ps(raw(height))));
  // S = dx² + dy² exactly: dx is whole; dy = c + e with c whole and |e| ≤ 1/2.
  const Lanes dx = all(kx) - columns;
  const Lanes dy = all(ky) - y;
  const Lanes c = nearest_whole(dy), e = dy - c;
  const Lanes high = (dx * dx + c * c) + all(2.0) * c * e;
  const Lanes low = e * e;
  const Lanes sum = high + low;
  const Lanes low_kept = sum - high;
  const Lanes sum_rest = (high - (sum - low_kept)) + (low - low_kept);
  const Lanes d = lanes(_mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_sqrt_pd(raw(sum)))));
  // d has 24 significant bits, so d² is exact; the rest of the quotient is 5 − q·d².
  const Lanes square = d * d;
  const Lanes quotient = all(5.0) / square;
  const Lanes quotient_rest =
      lanes(_mm256_fnmadd_pd(raw(quotient), raw(square), _mm256_set1_pd(5.0)));
  const Mask sure = on_the_grid(y) & clear_of_halfway(sum, sum_rest, all(1.0)) &
                    (square >= all(0x1p-300)) & (square <= all(0x1p300)) &
                    clear_of_halfway(quotient, quotient_rest, square);
  valore = quotient;
  return _mm256_movemask_pd(raw(reinterpret_cast<Lanes>(sure)));
}

}  // namespace

void four_lane_pushes(int kx, int ky, const double* heights, double* valori, int count) {
  // The pointer as distanza receives it, in float.
  const double x = static_cast<float>(kx), y = static_cast<float>(ky);
  const bool pointer_in_reach = (x >= -kReach) & (x <= kReach) & (y >= -kReach) & (y <= kReach);
  for (int k = 0; k < count; k += 4) {
    const int in_group = count - k < 4 ? count - k : 4;
    Lanes height;
    if (in_group == 4) {
      height = lanes(_mm256_loadu_pd(&heights[k]));
    } else {
      double group[4] = {100, 100, 100, 100};
      for (int i = 0; i < in_group; ++i) group[i] = heights[k + i];
      height = lanes(_mm256_loadu_pd(group));
    }
    Lanes valore{};
    const int sure = pointer_in_reach ? four_pushes(x, y, k, height, valore) : 0;
    if (sure == 0xF && in_group == 4) {
      _mm256_storeu_pd(&valori[k], raw(valore));
    } else {
      for (int i = 0; i < in_group; ++i)
        valori[k + i] = (sure >> i & 1) ? valore[i] : push_of_point(kx, ky, k + i, heights[k + i]);
    }
  }
}
