// Division by multiplication: exact for every divisor the show uses and every dividend.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/fast_divide.h"
#include "platform/random.h"

namespace {

TEST(FastDivisor, ExactForEveryDivisorOfTheShowAndEdgeDividends) {
  const uint32_t dividends[] = {0u,     1u,     2u,          9u,          10u,         32767u,
                                32768u, 65535u, 2147483647u, 2147483648u, 4294967294u, 4294967295u};
  platform::Pcg32 random;
  random.Seed(3);
  for (uint32_t d = 1; d <= 20001; ++d) {
    const base::FastDivisor divisor(d);
    for (uint32_t a : dividends) {
      ASSERT_EQ(divisor.Quotient(a), a / d) << a << "/" << d;
      ASSERT_EQ(divisor.Remainder(a), a % d) << a << "%" << d;
    }
    const uint32_t a = random.Next();
    ASSERT_EQ(divisor.Quotient(a), a / d);
    ASSERT_EQ(divisor.Remainder(a), a % d);
  }
  EXPECT_EQ(base::FastDivisor(1).Truncating(INT32_MIN), INT32_MIN);
  EXPECT_EQ(base::FastDivisor(2).Truncating(INT32_MIN), INT32_MIN / 2);
  for (int d = 1; d <= 10; ++d) {
    const base::FastDivisor divisor(static_cast<uint32_t>(d));
    for (int v = -32768; v <= 32767; ++v)
      ASSERT_EQ(divisor.Truncating(v), v / d) << v << "/" << d;
  }
}

}  // namespace
