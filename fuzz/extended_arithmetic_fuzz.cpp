// The FPU's extended type, FastExtended, against the x87's long double: the input is a
// program of operations on four values held in both, each operation's result compared in
// value, stored double and order with the x87's. An operand is a double, float or int from
// the input, another value, or a partner that the input places beside a point halfway
// between two values of the 64-bit grid, or between two doubles once rounded to it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "pc/fpu/extended_x87.h"

namespace {

using mode13_test::Both;
using mode13_test::Op;

static_assert(mode13_test::kX87, "the reference is the x87's long double");

constexpr int kValues = 4;
constexpr int kLongestProgram = 64;

Both both(double value) {
  return {value, static_cast<long double>(value)};
}

double operand_double(mode13_fuzz::Input& in) {
  const std::uint64_t bits = std::uint64_t{in.dword()} | std::uint64_t{in.dword()} << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Beside a's halfway points: an odd number of half steps of a's 64-bit grid, half a
// double's last bit, or a factor 1 + 2^-k, each nudged by a few units further down.
double partner(double a, mode13_fuzz::Input& in) {
  const std::uint8_t kind = in.byte();
  const int nudge_weight = in.byte() % 64;
  const auto nudge = static_cast<double>(static_cast<std::int8_t>(in.byte()));
  if (!std::isfinite(a) || a == 0) return nudge;
  const int exponent = std::ilogb(a);
  const double step = std::ldexp(1.0, exponent - 64);  // half a step of a's grid
  switch (kind % 3) {
    case 0:
      return (2 * (kind >> 2) + 1) * step + std::ldexp(nudge, exponent - 64 - nudge_weight);
    case 1:
      return std::ldexp(1.0, exponent - 53) + std::ldexp(nudge, exponent - 64 - nudge_weight);
    default:
      return 1 + std::ldexp(1.0, -(kind >> 2) % 64) + std::ldexp(nudge, -64 - nudge_weight);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mode13_fuzz::Input in(data, size);
  Both values[kValues] = {both(0.0), both(1.0), both(5.0), both(0x1p-60)};
  for (int step = 0; step < kLongestProgram && in.remaining() > 0; ++step) {
    const std::uint8_t code = in.byte();
    const auto op = static_cast<Op>(code & 3);
    const int form = code >> 2 & 7;  // as mode13_test::operate takes it
    const std::uint8_t places = in.byte();
    const Both& left = values[places & 3];
    Both& result = values[places >> 2 & 3];
    double right;
    switch (places >> 4 & 3) {
      case 0:
        right = operand_double(in);
        break;
      case 1:
        right = values[places >> 6].fast.to_double();
        break;
      default:
        right = partner(left.fast.to_double(), in);
        break;
    }
    const Both before = left;
    const Both after = mode13_test::operate(op, left, right, form);
    const std::string difference = mode13_test::difference(after.fast, after.hard);
    if (!difference.empty())
      std::fprintf(stderr, "%s %c %a (form %d): %s\n", mode13_test::describe(before).c_str(),
                   mode13_test::kOpNames[static_cast<int>(op)], right, form, difference.c_str());
    MODE13_FUZZ_CHECK(difference.empty());
    MODE13_FUZZ_CHECK(mode13_test::order_difference(before, after).empty());
    const Both negated{-after.fast, -after.hard};
    MODE13_FUZZ_CHECK(mode13_test::difference(negated.fast, negated.hard).empty());
    result = after;
  }
  return 0;
}
