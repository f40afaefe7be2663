// Division by multiplication: exact for every divisor the show uses and every dividend, on the
// portable way and, where the compiler has a 128-bit integer, on the wide way too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/fast_divide.h"
#include "platform/random.h"

namespace {

using base::Multiply;

template <typename Way>
class FastDivisorWay : public testing::Test {};
using Ways =
    std::conditional_t<base::kHasWideMultiply,
                       testing::Types<std::integral_constant<Multiply, Multiply::kPortable>,
                                      std::integral_constant<Multiply, Multiply::kWide>>,
                       testing::Types<std::integral_constant<Multiply, Multiply::kPortable>>>;
struct WayName {
  template <typename Way>
  static std::string GetName(int) {
    return Way::value == Multiply::kWide ? "Wide" : "Portable";
  }
};
TYPED_TEST_SUITE(FastDivisorWay, Ways, WayName);

// Every divisor of the show's draws and scales and some far beyond; dividends at the edges and
// one from the generator for each divisor; every 16-bit value for the scales' signed division.
TYPED_TEST(FastDivisorWay, ExactForEveryDivisorOfTheShowAndEdgeDividends) {
  using Divisor = base::BasicFastDivisor<TypeParam::value>;
  const uint32_t dividends[] = {0u,     1u,     2u,          9u,          10u,         32767u,
                                32768u, 65535u, 2147483647u, 2147483648u, 4294967294u, 4294967295u};
  platform::Pcg32 random;
  random.Seed(3);
  auto check = [&](uint32_t d) {
    const Divisor divisor(d);
    for (uint32_t a : dividends) {
      ASSERT_EQ(divisor.Quotient(a), a / d) << a << "/" << d;
      ASSERT_EQ(divisor.Remainder(a), a % d) << a << "%" << d;
    }
    const uint32_t a = random.Next();
    ASSERT_EQ(divisor.Quotient(a), a / d) << a << "/" << d;
    ASSERT_EQ(divisor.Remainder(a), a % d) << a << "%" << d;
  };
  for (uint32_t d = 1; d <= 20001; ++d)
    check(d);
  for (uint32_t d : {65535u, 65536u, 65537u, 2147483647u, 2147483648u, 4294967295u})
    check(d);
  for (int i = 0; i < 2000; ++i)  // of every magnitude
    check(std::max(random.Next() >> (i % 32), 1u));

  EXPECT_EQ(Divisor(1).Truncating(INT32_MIN), INT32_MIN);
  EXPECT_EQ(Divisor(2).Truncating(INT32_MIN), INT32_MIN / 2);
  for (int d = 1; d <= 10; ++d) {
    const Divisor divisor(static_cast<uint32_t>(d));
    for (int v = -32768; v <= 32767; ++v)
      ASSERT_EQ(divisor.Truncating(v), v / d) << v << "/" << d;
  }
}

// The two ways of the high product agree, at the edges of both factors and on random ones.
TEST(MultiplyHigh, PortableEqualsWide) {
  if constexpr (!base::kHasWideMultiply) {
    GTEST_SKIP() << "no 128-bit integer on this target";
  } else {
    const uint64_t as[] = {
        0u, 1u, 0xFFFFFFFFu, 0x100000000u, 0x8000000000000000u, 0xFFFFFFFFFFFFFFFFu};
    const uint32_t bs[] = {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu};
    for (uint64_t a : as) {
      for (uint32_t b : bs) {
        ASSERT_EQ(base::MultiplyHigh<Multiply::kPortable>(a, b),
                  base::MultiplyHigh<Multiply::kWide>(a, b))
            << a << " * " << b;
      }
    }
    platform::Pcg32 random;
    random.Seed(11);
    for (int i = 0; i < 1000000; ++i) {
      const uint64_t a = (static_cast<uint64_t>(random.Next()) << 32) | random.Next();
      const uint32_t b = random.Next();
      ASSERT_EQ(base::MultiplyHigh<Multiply::kPortable>(a, b),
                base::MultiplyHigh<Multiply::kWide>(a, b))
          << a << " * " << b;
    }
  }
}

// The exact high product of a few factors, worked out by hand, so that the portable way is held
// to the truth also where there is no wide way to compare with.
TEST(MultiplyHigh, KnownProducts) {
  struct Case {
    uint64_t a;
    uint32_t b;
    uint64_t high;
  };
  const Case cases[] = {
      {0xFFFFFFFFFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu},  // (2^64 - 1)(2^32 - 1) >> 64
      {0x8000000000000000u, 2u, 1u},
      {0x8000000000000000u, 1u, 0u},
      {0x0000000100000000u, 0xFFFFFFFFu, 0u},
      {0xFFFFFFFF00000000u, 0x10u, 0xFu},
      {0x123456789ABCDEF0u, 0x10000u, 0x1234u},
      {0x00000001FFFFFFFFu, 0xFFFFFFFFu, 1u},  // the low product's carry makes the 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(base::MultiplyHigh<Multiply::kPortable>(c.a, c.b), c.high) << c.a << " * " << c.b;
}

}  // namespace
