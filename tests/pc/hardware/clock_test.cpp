// The machine's clock: virtual time spends a step at each entry point; real time follows the
// host's monotonic clock.
#include "pc/hardware/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, OnVirtualTimeEachEntryPointSpendsItsStep) {
  pc::Clock clock(true);
  EXPECT_FALSE(clock.entry_reaches(3 * pc::Clock::kEntryStepNs));
  EXPECT_FALSE(clock.entry_reaches(3 * pc::Clock::kEntryStepNs));
  EXPECT_TRUE(clock.entry_reaches(3 * pc::Clock::kEntryStepNs));
  EXPECT_EQ(clock.now(), 3 * pc::Clock::kEntryStepNs);
}

TEST(Clock, OnTheRealClockThePastIsReachedAtTheFirstEntryAndTheFarFutureNever) {
  pc::Clock clock(false);
  EXPECT_TRUE(clock.entry_reaches(clock.now()));
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(clock.entry_reaches(clock.now() + 1'000'000'000));
}

}  // namespace
