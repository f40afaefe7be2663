// The clock's seconds within the hour.
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(ClockSeconds, IgnoresTheHour) {
  platform::ManualClock clock;
  platform::UseClock(&clock);
  clock.Set(23, 59, 59, 99);
  // 59 * 6000 + 59 * 100 + 99; hour 23 adds nothing.
  EXPECT_EQ(platform::ClockSeconds().hundredths, 359999);
  clock.Set(7, 1, 2, 3);
  EXPECT_EQ(platform::ClockSeconds().hundredths, 6203);
  clock.Set(8, 0, 0, 0);
  EXPECT_EQ(platform::ClockSeconds().hundredths, 0);
  // The installed clock is local to this test, so its pointer must be replaced before the test
  // returns.
  platform::UseClock(nullptr);
}

}  // namespace
