// The program's random generator and Random(n).
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/random.h"

namespace {

// PCG32 XSH RR with this project's seeding, computed step by step from its definition.
uint32_t ReferenceOutput(uint64_t& state) {
  const uint64_t old = state;
  state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const uint32_t xs = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rot = static_cast<uint32_t>(old >> 59);
  return (xs >> rot) | (xs << ((32 - rot) & 31));
}

TEST(Pcg32, MatchesTheDefinitionForSeveralSeeds) {
  for (uint64_t seed : {0ULL, 1ULL, 42ULL, 0xFFFFFFFFFFFFFFFFULL}) {
    uint64_t state = 0;
    ReferenceOutput(state);
    state += seed;
    ReferenceOutput(state);
    platform::Pcg32 generator;
    generator.Seed(seed);
    for (int i = 0; i < 1000; ++i)
      ASSERT_EQ(generator.Next(), ReferenceOutput(state)) << seed;
  }
}

TEST(Pcg32, BelowRejectsTheBiasedLowOutputsAndTakesTheRemainder) {
  // The same stream drawn by definition: outputs below (2^32 - n) mod n are drawn again.
  for (uint32_t n : {1u, 2u, 9u, 101u, 360u, 20000u, 3000000000u}) {
    platform::Pcg32 generator, reference;
    generator.Seed(7);
    reference.Seed(7);
    const uint32_t threshold = (0u - n) % n;
    for (int i = 0; i < 2000; ++i) {
      uint32_t r;
      do
        r = reference.Next();
      while (r < threshold);
      ASSERT_EQ(generator.Below(n), r % n) << n;
    }
  }
  platform::SeedRandom(5);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(platform::Random(1), 0);
}

}  // namespace
