// The program's one random generator and Random(n).
//
// Every random choice of the show is one call of Random(n), and the order of the calls is part of
// the show: the same seed and settings give the same frames. The generator is PCG32 (XSH RR).
// Tests put a scripted source in its place to check which draws are made, and in which order.
#pragma once

#include <cstdint>

namespace platform {

class Pcg32 {
 public:
  void Seed(uint64_t seed);
  uint32_t Next();
  // A uniform whole number in 0..n-1, n >= 1, without modulo bias.
  uint32_t Below(uint32_t n);

 private:
  uint64_t state_ = 0;
};

// Where Random(n) takes its numbers from.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number in 0..n-1; n is at least 1.
  virtual int Draw(int n) = 0;
};

// A uniform whole number in 0..n-1, n >= 1, from the current source.
int Random(int n);

// Seeds the program's generator; SeedRandomFromClock takes the seed from the time of day.
void SeedRandom(uint64_t seed);
uint64_t SeedRandomFromClock();

// Replaces the source of Random(n); nullptr restores the program's generator.
void UseRandomSource(RandomSource* source);

}  // namespace platform
