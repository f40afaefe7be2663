// The order and the bounds of the show's random draws, step by step.
#include <gtest/gtest.h>

#include <vector>

#include "show/burst_preparation.h"
#include "show/records.h"
#include "show/shell_lifecycle.h"
#include "show/spark_flight.h"
#include "support/show_fixture.h"

namespace {

using show::shells;
using V = std::vector<int>;

// The test settings give these bounds.
constexpr int kLaunchOdds = 5, kDudOdds = 10, kFlashOdds = 10, kMultiOdds = 20;
constexpr int kMaxSparks = 30, kHalfLife = 20, kSpeedBound = 100 * 5 * 4;
constexpr int kHalfLaunch = 10, kSplitBound = 40 / 5, kChildAgeBound = 40 / 8;

// The draws of one PrepareSpark of a shell that is not multicoloured.
V SparkDraws() {
  return {kHalfLife, 2, 360, kSpeedBound};
}

V Concat(std::initializer_list<V> parts) {
  V all;
  for (const V& p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

class ShowDraws : public test_support::ShowTest {};

TEST_F(ShowDraws, LaunchThenFirstFlyingStep) {
  config::settings.shellCount = 1;
  random.values = {
      0,           // launch roll: launches
      3, 4, 5, 7,  // age 3, dx 4 - 2, dy -5 - 10, x 7 + 120
      1,           // dud roll: not a dud
      2,           // splitOffset
      1, 5,        // spark count from the second branch: 5 + 20
      1, 2, 6,     // an independent pair: 2 + 9 and 6 + 9
      1,           // multicolour roll: not multicoloured
  };
  random.fallback = 1;
  show::StepShell(1);
  const V expected = Concat({
      {kLaunchOdds},                                     // launch roll
      {30, 5, kHalfLaunch, 400, kDudOdds, kSplitBound},  // LaunchShell
      {5, kMaxSparks - 20, 3, 7, 7, kMultiOdds},         // PrepareBurst
      SparkDraws(),
      SparkDraws(),
      SparkDraws(),
      SparkDraws(),  // the first batch of four
      {kFlashOdds},  // flash roll (age 4 is not the split)
  });
  EXPECT_EQ(random.TakeBounds(), expected);

  const show::Shell& s = shells[1];
  EXPECT_EQ(s.state, show::ShellFlying);
  EXPECT_EQ(s.age, 4);
  EXPECT_EQ(s.dx, 2);
  EXPECT_EQ(s.dy, -15);
  EXPECT_EQ(s.x, 127 + 2);
  EXPECT_EQ(s.y, 480 - 15);
  EXPECT_FALSE(s.dud);
  EXPECT_EQ(s.splitOffset, 2);
  EXPECT_EQ(s.sparkCount, 25);
  EXPECT_EQ(show::colorPair[1], 11);
  EXPECT_EQ(show::colorPair[2], 15);
  EXPECT_EQ(s.preparedUpTo, 4);
  // First shown one step from its launch point, in its launch frame.
  EXPECT_EQ(Pixel(129, 465), 15);
}

TEST_F(ShowDraws, FlyingStepWithASplit) {
  // Age 22: 40 / 2 + splitOffset 3 = 23 after this step's count; nothing left to prepare.
  show::Shell& s = Flying(1, 22, 300, 200, 8, 8);
  s.splitOffset = 3;
  s.dx = 1;
  s.dy = -6;
  shells[2].state = show::ShellFlying;  // busy: the child lands in slot 3
  random.values = {
      0,     // split roll: splits
      0, 8,  // the child's spark count from the first branch: 8 + 1
      0, 2,  // a linked pair: 2 + 9 and its dark shade
      5,     // multicolour roll: not multicoloured
      0,     // side: the child goes right
      4,     // the child's age draw
      3,     // flash roll, unused before the fuse
  };
  random.fallback = 1;
  show::StepFlying(1);
  EXPECT_EQ(random.TakeBounds(),
            (V{5, 5, kMaxSparks, 3, 7, kMultiOdds, 2, kChildAgeBound, kFlashOdds}));
  const show::Shell& c = shells[3];
  EXPECT_EQ(c.state, show::ShellFlying);
  EXPECT_EQ(c.sparkCount, 9);
  EXPECT_EQ(show::colorPair[1], 11);
  EXPECT_EQ(show::colorPair[2], 3);
  EXPECT_EQ(c.dx, 1 + 3);
  EXPECT_EQ(c.dy, -7);
  EXPECT_EQ(c.age, 4 + 23 / 2 - 5);
  EXPECT_EQ(c.fuse, 40);
  EXPECT_FALSE(c.dud);
  EXPECT_EQ(s.dx, 1 - 3);
  EXPECT_EQ(s.dy, -7);
  EXPECT_EQ(s.splitOffset, 0);
}

TEST_F(ShowDraws, BurstWithAFollowUpShellThenItsFirstExplodingStep) {
  config::settings.shellCount = 2;
  show::Shell& s = Flying(1, 39, 320, 100, 6, 0);
  s.dx = 1;
  s.dy = -2;
  // Batch of four sparks, flash roll 3 (a burst), the last two sparks, follow-up 0 with dx 4,
  // dy 0, age 1, then its burst; then the six sparks' sparkle draws.
  random.values = {19, 0, 0, 0, 19, 0, 0, 0, 19, 0, 0, 0, 19, 0, 0, 0,  // batch
                   3,                                                   // flash roll
                   19, 0, 0, 0, 19, 0, 0, 0,                            // the rest
                   0,  4, 0, 1,                                         // follow-up
                   1,  5, 1, 0, 0,  1};                                 // its burst
  random.fallback = 0;
  show::StepShell(1);
  const V expected = Concat({
      SparkDraws(),
      SparkDraws(),
      SparkDraws(),
      SparkDraws(),
      {kFlashOdds},
      SparkDraws(),
      SparkDraws(),
      {5, 5, 5, kChildAgeBound},
      {5, kMaxSparks - 20, 3, 7, 7, kMultiOdds},
      {9, 9, 9, 9, 9, 9},
  });
  EXPECT_EQ(random.TakeBounds(), expected);
  EXPECT_EQ(s.state, show::ShellExploding);
  EXPECT_EQ(s.age, 41);
  const show::Shell& c = shells[2];
  EXPECT_EQ(c.state, show::ShellFlying);
  EXPECT_EQ(c.x, 320);
  EXPECT_EQ(c.y, 100);
  EXPECT_EQ(c.dx, 4 + 1 - 2);
  EXPECT_EQ(c.dy, 0 - 2 - 2);
  EXPECT_EQ(c.age, 1 + 40 / 2 - 5);
  // Every spark starts at the shell with the shell's velocity on top: speed 10 at theta 0 is
  // 0.01 sub-pixel units, which rounds to 0.
  for (int j = 1; j <= 6; ++j) {
    const show::Spark& p = s.sparks[j];
    EXPECT_EQ(p.dx, 1 * 4);
    EXPECT_EQ(p.dy, -2 * 4);
    EXPECT_EQ(p.age, 1);
    EXPECT_EQ(p.x, 320 * 4 + 4);
    EXPECT_EQ(p.y, 100 * 4 - 8);
  }
}

TEST_F(ShowDraws, SparkUpdateDrawsOnlyWhileItMoves) {
  show::Spark& p = shells[1].sparks[1];
  p.life = 3;
  p.color = 12;
  show::UpdateSpark(1, 1);  // age 1: moves
  show::UpdateSpark(1, 1);  // age 2: moves
  show::UpdateSpark(1, 1);  // age 3: its final erase
  show::UpdateSpark(1, 1);  // finished
  EXPECT_EQ(random.TakeBounds(), (V{9, 9}));
  EXPECT_EQ(p.age, 4);
}

TEST_F(ShowDraws, ShellCountOneStillDrawsTheSplitAndFollowUpRolls) {
  config::settings.shellCount = 1;
  show::Shell& s = Flying(1, 19, 0, 0, 4, 4);
  random.values = {0, 1};  // split roll 0, flash roll 1
  show::StepFlying(1);
  EXPECT_EQ(random.TakeBounds(), (V{5, kFlashOdds}));
  EXPECT_EQ(s.dx, 0);  // no child, so no split
  EXPECT_EQ(s.splitOffset, 0);

  s.age = 39;
  random.values = {1, 0};  // flash roll 1: burst; follow-up roll 0
  random.fallback = 1;
  show::StepFlying(1);
  EXPECT_EQ(random.TakeBounds(), (V{kFlashOdds, 5}));
  EXPECT_EQ(s.state, show::ShellExploding);
}

}  // namespace
