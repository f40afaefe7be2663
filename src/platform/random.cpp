#include "platform/random.h"

#include <chrono>

namespace platform {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

class GeneratorSource final : public RandomSource {
 public:
  int Draw(int n) override { return static_cast<int>(generator.Below(static_cast<uint32_t>(n))); }
  Pcg32 generator;
};

GeneratorSource programGenerator;
RandomSource* currentSource = &programGenerator;

}  // namespace

void Pcg32::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t Pcg32::Next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

uint32_t Pcg32::Below(uint32_t n) {
  // Outputs below the threshold, (2^32 - n) mod n, would make the low results more likely; they
  // are drawn again.
  const uint32_t threshold = (0u - n) % n;
  for (;;) {
    const uint32_t r = Next();
    if (r >= threshold) return r % n;
  }
}

int Random(int n) {
  return currentSource->Draw(n);
}

void SeedRandom(uint64_t seed) {
  programGenerator.generator.Seed(seed);
}

uint64_t SeedRandomFromClock() {
  // The wall clock in nanoseconds since 1970, on every system (clock_gettime on POSIX systems).
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const uint64_t seed =
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  SeedRandom(seed);
  return seed;
}

void UseRandomSource(RandomSource* source) {
  currentSource = source != nullptr ? source : &programGenerator;
}

}  // namespace platform
