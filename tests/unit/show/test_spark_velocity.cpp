// A spark's velocity: the same values on every build. The hash of every direction at every speed
// that the settings can give is the same natively, on 32-bit processors under qemu and on
// Windows under wine; on x86-64 with glibc, where std::sin, std::cos and std::round of
// speed / 1000.0 define the values, every entry is held to them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "show/spark_velocity.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <bit>
#include <cmath>

#include "show/direction_table.h"
#define PELMORIX_VELOCITY_DEFINITION 1
#endif

namespace {

using show::SparkVelocity;

// The speeds that the settings give: (Random(100 * burstPower * sparkScale) + 1) * 10, at most
// burstPower 20 and sparkScale 10.
constexpr int32_t kLeastSpeed = 10, kTopSpeed = 200000, kSpeedStep = 10;

TEST(SparkVelocity, EdgesOfTheRounding) {
  struct Case {
    int theta;
    int32_t speed;
    int dx, dy;
  };
  const Case cases[] = {
      // v * sin exactly one half: away from zero.
      {90, 500, 1, 0},
      {270, 500, -1, 0},
      {180, 500, 0, -1},
      // sin 30 and sin 150 are 0.49999999999999994, which a rounding by floor(x + 0.5) takes to 1.
      {30, 1000, 0, 1},
      {150, 1000, 0, -1},
      // sin 210 is -0.5000000000000001, which the x87 unit's excess precision makes
      // -0.4999999999999997: one less at speeds 1000, 3000, ...
      {210, 1000, -1, -1},
      {210, 3000, -2, -3},
      // cos 60 is 0.5000000000000001.
      {60, 1000, 1, 1},
      // Below one half in both, and the top speed.
      {45, 490, 0, 0},
      {359, 200000, -3, 200},
  };
  for (const Case& c : cases) {
    const show::Velocity v = SparkVelocity(c.theta, c.speed);
    EXPECT_EQ(v.dx, c.dx) << "theta " << c.theta << ", speed " << c.speed;
    EXPECT_EQ(v.dy, c.dy) << "theta " << c.theta << ", speed " << c.speed;
  }
}

// FNV-1a 64 over dx and dy (16 bits each, low byte first) of every direction 0..359 at every
// speed, direction by direction.
TEST(SparkVelocity, EveryDirectionAtEverySpeedHashesToOneValue) {
  uint64_t hash = 14695981039346656037u;
  const auto addByte = [&hash](unsigned byte) {
    hash ^= byte;
    hash *= 1099511628211u;
  };
  const auto add = [&addByte](int value) {
    const auto bits = static_cast<uint16_t>(value);
    addByte(bits & 0xFFu);
    addByte(bits >> 8);
  };
  for (int theta = 0; theta < 360; ++theta) {
    for (int32_t speed = kLeastSpeed; speed <= kTopSpeed; speed += kSpeedStep) {
      const show::Velocity v = SparkVelocity(theta, speed);
      add(v.dx);
      add(v.dy);
    }
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  EXPECT_STREQ(hex, "50265c76cbad8d80");
}

#ifdef PELMORIX_VELOCITY_DEFINITION
TEST(SparkVelocity, TheTableIsGlibcsSineAndCosine) {
  for (int theta = 0; theta < 360; ++theta) {
    const double radians = (theta * M_PI) / 180;
    EXPECT_EQ(std::bit_cast<uint64_t>(show::kDirectionSine[theta]),
              std::bit_cast<uint64_t>(std::sin(radians)))
        << "sine of " << theta;
    EXPECT_EQ(std::bit_cast<uint64_t>(show::kDirectionCosine[theta]),
              std::bit_cast<uint64_t>(std::cos(radians)))
        << "cosine of " << theta;
  }
}

// Counts in `differing` the (theta, speed) whose velocity is not the formula's; the first few fail.
void DifferFromTheFormula(int theta, int32_t speed, int& differing) {
  const double radians = (theta * M_PI) / 180;
  const double v = speed / 1000.0;
  const show::Velocity got = SparkVelocity(theta, speed);
  const auto dx = static_cast<int>(std::round(v * std::sin(radians)));
  const auto dy = static_cast<int>(std::round(v * std::cos(radians)));
  if (got.dx == dx && got.dy == dy) return;
  if (++differing <= 10) {
    ADD_FAILURE() << "theta " << theta << ", speed " << speed << ": " << got.dx << "," << got.dy
                  << " instead of " << dx << "," << dy;
  }
}

TEST(SparkVelocity, EveryEntryIsTheFloatingPointFormula) {
  int differing = 0;
  for (int theta = 0; theta < 360; ++theta) {
    for (int32_t speed = kLeastSpeed; speed <= kTopSpeed; speed += kSpeedStep)
      DifferFromTheFormula(theta, speed, differing);
  }
  EXPECT_EQ(differing, 0);
}

TEST(SparkVelocity, SpeedsAcrossTheirWholeTypeAreTheFormula) {
  // Every 1,000,003rd of int32, both ends and zero: the arithmetic holds beyond the settings.
  int differing = 0;
  for (int theta = 0; theta < 360; ++theta) {
    for (int64_t speed = INT32_MIN; speed <= INT32_MAX; speed += 1000003)
      DifferFromTheFormula(theta, static_cast<int32_t>(speed), differing);
    for (const int32_t speed : {INT32_MAX, 0, 1, -1})
      DifferFromTheFormula(theta, speed, differing);
  }
  EXPECT_EQ(differing, 0);
}
#endif

}  // namespace
