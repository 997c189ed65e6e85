// The pushes four points at a time against the reference, for arbitrary pointers and rows:
// every push must have the reference's bits. Heights come either as raw doubles or as
// values in the demo's range 10 to 190 with all their bits, where the four-lane form does
// its own arithmetic.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "land.h"
#include "push.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!four_lane_pushes_available()) return 0;
  mode13_fuzz::Input input(data, size);
  const int kx = input.coordinate(), ky = input.coordinate();
  double heights[max_P], valori[max_P];
  const int count = 1 + input.byte() % max_P;
  for (int k = 0; k < count; ++k) {
    const std::uint64_t bits = std::uint64_t{input.dword()} << 32 | input.dword();
    if (bits & 1) {
      std::memcpy(&heights[k], &bits, sizeof heights[k]);
    } else {
      heights[k] = 10 + 180 * std::ldexp(static_cast<double>(bits >> 1), -63);
    }
  }
  four_lane_pushes(kx, ky, heights, valori, count);
  for (int k = 0; k < count; ++k) {
    const double expected = push_of_point(kx, ky, k, heights[k]);
    MODE13_FUZZ_CHECK(std::memcmp(&valori[k], &expected, sizeof expected) == 0 ||
                      (std::isnan(valori[k]) && std::isnan(expected)));
  }
  return 0;
}
