// Shared set-up for tests of the show: a clean screen and show, chosen settings, and a scripted
// random source that hands out chosen values and records the bound of every draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "app/run_setup.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "show/gravity.h"
#include "show/records.h"

namespace test_support {

// Returns the scripted values in turn (each must lie below its draw's bound), then `fallback`
// for every further draw; records every bound.
class ScriptedRandom final : public platform::RandomSource {
 public:
  int Draw(int n) override {
    bounds.push_back(n);
    int value = fallback;
    if (!values.empty()) {
      value = values.front();
      values.pop_front();
    }
    if (value >= n) value = n - 1;
    return value;
  }
  // Bounds recorded since the last call, which forgets them.
  std::vector<int> TakeBounds() {
    std::vector<int> taken;
    taken.swap(bounds);
    return taken;
  }

  std::deque<int> values;
  int fallback = 0;
  std::vector<int> bounds;
};

// The program's settings from file values, each clamped into its range, and their odds.
inline void UseSettings(std::initializer_list<int> fileValues) {
  config::Settings s{};
  int n = 0;
  for (int v : fileValues) {
    ++n;
    s.Field(n) = config::ClampSetting(n, static_cast<int16_t>(v));
  }
  config::settings = s;
  config::odds = config::DeriveOdds(s);
}

class ShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.emplace(app::RunChoice{nullptr, &clock, &random});
    platform::RegisterBuiltinDriver();
    platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
    ASSERT_EQ(platform::GraphResult(), 0);
    // shellCount 3, sparkLife 40, fuseTime 40, maxSparks 30, burstPower 5, launchSpeed 20,
    // sparkScale 4, gravity 10, dud 91, flash 91, launch 96, frameDelay 0, whiteTime 2, multi 81
    UseSettings({3, 40, 40, 30, 5, 20, 4, 10, 91, 91, 96, 0, 2, 81});
    show::gravityTick = 1;  // no gravity unless a test asks for it
  }
  void TearDown() override { run.reset(); }

  // Slot i flying at (x, y) with the test fuse of 40 and `sparkCount` sparks, of which those up to
  // `prepared` are prepared already; every other field zero.
  static show::Shell& Flying(int i, int age, int x, int y, int sparkCount = 1, int prepared = 4) {
    show::Shell& s = show::shells[i];
    s = {};
    s.state = show::ShellFlying;
    s.fuse = 40;
    s.age = static_cast<int16_t>(age);
    s.x = s.prevX = static_cast<int16_t>(x);
    s.y = s.prevY = static_cast<int16_t>(y);
    s.sparkCount = static_cast<int16_t>(sparkCount);
    s.preparedUpTo = static_cast<int16_t>(prepared);
    return s;
  }

  static uint8_t Pixel(int x, int y) { return platform::TheScreen().pixels[y][x]; }
  static int LitPixels() {
    int lit = 0;
    for (const auto& row : platform::TheScreen().pixels)
      for (uint8_t p : row)
        lit += p != 0;
    return lit;
  }

  ScriptedRandom random;
  platform::ManualClock clock;
  std::optional<app::RunSetup> run;
};

}  // namespace test_support
