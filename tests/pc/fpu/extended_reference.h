// The x87 reference of the extended types as GoogleTest assertions.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pc/fpu/extended_x87.h"

namespace mode13_test {

template <typename Extended>
::testing::AssertionResult same_value(const Extended& value, long double hard) {
  const std::string difference = mode13_test::difference(value, hard);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

inline ::testing::AssertionResult same_order(const Both& a, const Both& b) {
  const std::string difference = order_difference(a, b);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

// A suite that compares with the x87, skipped where long double is not the x87's.
class AgainstTheX87 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kX87) GTEST_SKIP() << "this processor's long double is not the x87's";
  }
};

}  // namespace mode13_test
