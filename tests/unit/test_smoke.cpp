/*
 * Checks that a random draw with bound 1 gives 0.
 */
#include <gtest/gtest.h>
#include "platform/random.h"
TEST(Smoke, RandomOneIsZero) {
  EXPECT_EQ(platform::Random(1), 0);
}
