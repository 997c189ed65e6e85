// The pages' check of the extended type, as the x87 computes it: the list of
// extended_cases.h in long double, printed for the web test to compare with the page's.
// A native program, built from these sources alone.
#include <cstdio>

#include "extended_cases.h"
#include "pc/fpu/extended_x87.h"

int main() {
  static_assert(mode13_test::kX87, "the reference is the x87's long double");
  mode13_web_check::print_cases<long double>(
      mode13_web_check::kCases, stdout, [](long double value) {
        const mode13_test::X87Parts parts = mode13_test::parts_of(value);
        return mode13_web_check::Parts{static_cast<mode13_web_check::Kind>(parts.kind),
                                       parts.negative, parts.exponent, parts.significand,
                                       mode13_test::x87_store(value)};
      });
  return 0;
}
