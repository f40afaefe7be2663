// The show's records field by field: preparation, spark flight, edges, slots and flashes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "show/burst_preparation.h"
#include "show/gravity.h"
#include "show/records.h"
#include "show/shell_lifecycle.h"
#include "show/spark_flight.h"
#include "support/show_fixture.h"

namespace {

using show::shells;

class ShowFields : public test_support::ShowTest {};

TEST_F(ShowFields, BatchCursorRunsOnPastTheSparkCount) {
  show::Shell& s = shells[1];
  s.sparkCount = 10;
  s.preparedUpTo = 0;
  const int drawsPerSpark = 4;
  const int expectedDraws[] = {4, 4, 2, 0};
  const int expectedCursor[] = {4, 8, 12, 16};
  for (int batch = 0; batch < 4; ++batch) {
    show::PrepareSparkBatch(1);
    EXPECT_EQ(static_cast<int>(random.TakeBounds().size()), expectedDraws[batch] * drawsPerSpark);
    EXPECT_EQ(s.preparedUpTo, expectedCursor[batch]);
  }
  // After one batch of a burst of 30, the burst prepares sparks 5..30.
  s.sparkCount = 30;
  s.preparedUpTo = 4;
  show::PrepareRemainingSparks(1);
  EXPECT_EQ(random.TakeBounds().size(), 26u * drawsPerSpark);
  EXPECT_EQ(s.preparedUpTo, 4);
}

TEST_F(ShowFields, ColourPairsAndSparkColours) {
  // Linked pair: a bright colour and its dark shade.
  for (int hue = 0; hue < 7; ++hue) {
    random.values = {1, 0, /*linked pair*/ 0, hue, /*not multicoloured*/ 1};  // count 20
    show::PrepareBurst(1);
    EXPECT_EQ(show::colorPair[1], 9 + hue);
    EXPECT_EQ(show::colorPair[2], 1 + hue);
  }
  // A spark takes the pair that stands when it is prepared, not the one of its own burst.
  random.values = {1, 0, /*independent pair*/ 1, 2, 6, /*not multicoloured*/ 1};  // 11 and 15
  show::PrepareBurst(1);
  random.values = {1, 0, /*independent pair*/ 1, 0, 0, /*not multicoloured*/ 1};  // 9 and 9
  show::PrepareBurst(2);
  random.values = {/*life*/ 0, /*second of the pair*/ 1, /*theta*/ 0, /*speed*/ 0};
  show::PrepareSpark(1, 1);
  EXPECT_EQ(shells[1].sparks[1].color, 9);
  // Multicoloured: any colour 1..15, one draw of 15.
  shells[1].multiColor = true;
  random.values = {/*life*/ 0, /*colour*/ 14, /*theta*/ 0, /*speed*/ 0};
  random.TakeBounds();
  show::PrepareSpark(1, 2);
  EXPECT_EQ(shells[1].sparks[2].color, 15);
  EXPECT_EQ(random.TakeBounds(), (std::vector<int>{20, 15, 360, 2000}));
}

TEST_F(ShowFields, MultiColourChanceZeroStillDrawsAndNeverHits) {
  config::odds.multiColorOdds = 101;  // the odds of a chance of 0
  random.values = {1, 0, 1, 0, 0, /*multicolour roll*/ 0};
  show::PrepareBurst(1);
  EXPECT_FALSE(shells[1].multiColor);
  EXPECT_EQ(random.TakeBounds().back(), 101);
}

TEST_F(ShowFields, SparkVelocityRoundsHalvesAwayFromZero) {
  // burstPower 1, sparkScale 1: speed 500 is v = 0.5.
  config::settings.burstPower = 1;
  config::settings.sparkScale = 1;
  struct Case {
    int theta, dx, dy;
  };
  for (const Case& c : {Case{90, 1, 0}, Case{270, -1, 0}, Case{180, 0, -1}, Case{0, 0, 1}}) {
    random.values = {/*life*/ 0, /*colour*/ 0, c.theta, /*speed (49 + 1) * 10*/ 49};
    show::PrepareSpark(1, 1);
    EXPECT_EQ(shells[1].sparks[1].dx, c.dx) << c.theta;
    EXPECT_EQ(shells[1].sparks[1].dy, c.dy) << c.theta;
  }
  // Top speed with burstPower 20 and sparkScale 10: 200 sub-pixel units a frame.
  config::settings.burstPower = 20;
  config::settings.sparkScale = 10;
  random.values = {/*life*/ 0, /*colour*/ 0, /*theta*/ 90, /*top speed*/ 19999};
  show::PrepareSpark(1, 1);
  EXPECT_EQ(shells[1].sparks[1].dx, 200);
}

// A spark of the example: life 35, colour 12, white for 2 frames, moving one pixel right a frame.
TEST_F(ShowFields, SparkIsWhiteThenBrightThenDimThenGone) {
  config::settings.sparkScale = 4;
  config::settings.whiteTime = 2;
  show::Spark& p = shells[1].sparks[1];
  p = {};
  p.x = p.midX = p.tailX = 40;   // pixel 10
  p.y = p.midY = p.tailY = 400;  // pixel 100
  p.dx = 4;
  p.life = 35;
  p.color = 12;
  random.fallback = 0;  // no sparkle pixels
  for (int age = 1; age <= 36; ++age) {
    show::UpdateSpark(1, 1);
    const int head = 10 + age;
    if (age <= 2) {
      EXPECT_EQ(Pixel(head, 100), 15) << age;
    } else if (age <= 16) {
      EXPECT_EQ(Pixel(head, 100), 12) << age;
    } else if (age <= 34) {
      EXPECT_EQ(Pixel(head, 100), 4) << age;
    }
    // Exactly one segment stands: from the head a frame ago to the head now.
    EXPECT_EQ(LitPixels(), age < 35 ? 2 : 0) << age;
  }
  EXPECT_EQ(p.color, 4);
}

TEST_F(ShowFields, SparkleTable) {
  config::settings.sparkScale = 1;
  config::settings.whiteTime = 0;
  // draw -> pixel at the head of a still spark of colour 1; 0 means no pixel or black.
  const int expected[9] = {1, 8, 15, 7, 9, 1, 0, 1, 1};
  for (int draw = 0; draw < 9; ++draw) {
    show::Spark& p = shells[1].sparks[1];
    p = {};
    p.x = p.midX = p.tailX = 50;
    p.y = p.midY = p.tailY = 60;
    p.life = 10;
    p.color = 1;
    random.values = {/*sparkle*/ draw};
    show::UpdateSpark(1, 1);
    EXPECT_EQ(Pixel(50, 60), expected[draw]) << draw;
  }
}

TEST_F(ShowFields, GravityPullsSparksOnTheFirstUpdateToo) {
  show::gravityTick = 0;
  show::Spark& p = shells[1].sparks[1];
  p = {};
  p.life = 10;
  p.dy = -3;
  show::UpdateSpark(1, 1);
  EXPECT_EQ(p.dy, -3 + 4);
  EXPECT_EQ(p.y, 1);
  // Pixel conversion truncates toward zero: -3 lies on pixel 0, -4 on pixel -1.
  p.x = p.midX = p.tailX = -3;
  p.y = p.midY = p.tailY = 8;
  p.dx = p.dy = 0;
  show::gravityTick = 1;
  random.values = {/*sparkle: white*/ 2};
  show::UpdateSpark(1, 1);
  EXPECT_EQ(Pixel(0, 2), 15);
}

TEST_F(ShowFields, SparkPositionsHoldAtTheEndsOfTheRange) {
  show::Spark& p = shells[1].sparks[1];
  p = {};
  p.life = 100;
  p.y = 32760;
  p.dy = 100;
  show::UpdateSpark(1, 1);
  EXPECT_EQ(p.y, 32767);
  show::Shell& s = Flying(1, 39, 0, -9000);  // y times sparkScale 4 lies below -32768
  random.values = {/*flash roll: a burst*/ 1, /*follow-up roll*/ 0};
  show::StepFlying(1);
  EXPECT_EQ(s.sparks[1].midY, -32768);
}

TEST_F(ShowFields, ChangedSparkScaleErasesTheSegmentAtTheNewScale) {
  // A spark placed at scale 4 on pixels (10, 10)..(20, 10); at scale 2 its last segment lies on
  // (20, 20)..(40, 20), and that is what its next update erases.
  config::settings.sparkScale = 4;
  show::Spark& p = shells[1].sparks[1];
  p = {};
  p.tailX = 40;
  p.tailY = 40;
  p.x = p.midX = 80;
  p.y = p.midY = 40;
  p.life = 10;
  config::settings.sparkScale = 2;
  platform::Screen& screen = platform::TheScreen();
  for (int x = 0; x <= 60; ++x) {
    screen.pixels[10][x] = 5;
    screen.pixels[20][x] = 5;
  }
  random.values = {/*no sparkle*/ 0};
  show::UpdateSpark(1, 1);
  for (int x = 0; x <= 60; ++x) {
    EXPECT_EQ(Pixel(x, 10), 5) << x;
    // The still spark draws its new segment, one pixel, white at age 1.
    EXPECT_EQ(Pixel(x, 20), x < 20 || x > 40 ? 5 : x == 40 ? 15 : 0) << x;
  }
}

struct EdgeCase {
  int x, y, dx, dy;
  int expectX, expectY, expectDx, expectDy;
};

TEST_F(ShowFields, EdgeTests) {
  const EdgeCase cases[] = {
      {638, 200, 2, -5, 640, 195, 2, -5},   // x may reach 640
      {640, 200, 2, -5, 638, 195, -2, -5},  // and turns only then
      {1, 200, -1, -5, 0, 195, -1, -5},     // x may reach 0
      {0, 200, -1, -5, 1, 195, 1, -5},
      {100, 470, 0, 10, 100, 462, 0, -8},  // down at 10: back up at 8
      {100, 477, 0, 2, 100, 477, 0, 0},    // down at 2: stands still
      {100, 478, 0, 1, 100, 479, 0, 1},    // down at 1: sinks on
      {100, 5, 0, -10, 100, -5, 0, -10},   // no top edge
  };
  for (const EdgeCase& c : cases) {
    show::Shell& s = shells[1];
    s = {};
    s.state = show::ShellFlying;
    s.x = s.prevX = static_cast<int16_t>(c.x);
    s.y = s.prevY = static_cast<int16_t>(c.y);
    s.dx = static_cast<int16_t>(c.dx);
    s.dy = static_cast<int16_t>(c.dy);
    s.age = 5;
    show::FlyShell(1);
    EXPECT_EQ(s.x, c.expectX) << c.x << "," << c.y;
    EXPECT_EQ(s.y, c.expectY) << c.x << "," << c.y;
    EXPECT_EQ(s.dx, c.expectDx) << c.x << "," << c.y;
    EXPECT_EQ(s.dy, c.expectDy) << c.x << "," << c.y;
    EXPECT_EQ(s.prevX, s.x);
    EXPECT_EQ(s.prevY, s.y);
  }
}

TEST_F(ShowFields, DudTurnsGreyAtItsFuseAndVanishes) {
  show::Shell& s = Flying(1, 39, 300, 300);
  s.dud = true;
  random.fallback = 1;
  show::StepFlying(1);  // age 40: flies on in grey
  EXPECT_EQ(s.state, show::ShellFlying);
  EXPECT_EQ(Pixel(300, 300), 7);
  s.age = 40 + 40 + 50;  // the step in which it passes fuseTime + sparkLife + 50
  show::StepFlying(1);
  EXPECT_EQ(s.state, show::ShellIdle);
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(ShowFields, ChildrenLandInTheFirstIdleSlotBeforeOrAfterTheParent) {
  // Parent in slot 2 with slot 1 idle: the child goes to slot 1 and first moves next frame.
  show::Shell& parent = Flying(2, 19, 200, 300);
  parent.dy = -5;
  shells[1].splitOffset = 7;  // what the slot held last
  shells[1].dud = true;
  random.values = {1, 0};  // slot 1's launch roll, then the parent's split roll
  random.fallback = 1;
  const show::Shell parentBefore = parent;
  show::StepShow();
  const show::Shell& child = shells[1];
  EXPECT_EQ(child.state, show::ShellFlying);
  EXPECT_EQ(child.x, 200);  // not stepped yet this frame
  EXPECT_EQ(child.splitOffset, 7);
  EXPECT_FALSE(child.dud);

  // Parent in slot 1 with slot 2 idle: the child is stepped later in the same frame.
  show::ResetShow();
  show::gravityTick = 1;
  shells[1] = parentBefore;
  random.values = {0};  // a flying slot draws no launch roll: this is the split roll
  show::StepShow();
  EXPECT_EQ(shells[2].state, show::ShellFlying);
  EXPECT_NE(shells[2].y, 300);  // moved in its first flying step
}

TEST_F(ShowFields, NoIdleSlotLeavesTheParentUnchanged) {
  for (int i = 2; i <= 3; ++i)
    shells[i].state = show::ShellExploding;
  show::Shell& s = Flying(1, 22, 0, 0);
  s.splitOffset = 3;
  random.values = {/*split roll: splits*/ 0, /*flash roll*/ 1};
  show::StepFlying(1);
  EXPECT_EQ(s.splitOffset, 3);
  EXPECT_EQ(s.dx, 0);
}

// Keeps how the screen looked at each present, the way a window would show it.
class SnapshotDisplay final : public platform::Display {
 public:
  bool Open(platform::Screen& s) override {
    screen = &s;
    return true;
  }
  void Close() override {}
  void Pump() override {}
  void Present() override {
    int lit = 0;
    for (const auto& row : screen->pixels)
      for (uint8_t p : row)
        lit += p == 15;
    whitePixelsAtPresent.push_back(lit);
  }
  void FrameDone() override {}
  platform::Screen* screen = nullptr;
  std::vector<int> whitePixelsAtPresent;
};

TEST_F(ShowFields, FlashShowsAWhiteDiscForTheDelayThenBlacksOutAWiderOne) {
  SnapshotDisplay display;
  platform::CloseGraph();
  platform::UseDisplay(&display);
  platform::RegisterBuiltinDriver();
  platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
  display.whitePixelsAtPresent.clear();

  // Something of another shell lies in the ring between the two discs, near the corner.
  platform::PutPixel(3 + 8, 3, 12);
  show::Shell& s = Flying(1, 39, 3, 3);
  random.values = {0};  // not the split moment, so the first draw is the flash roll: 0
  const int64_t before = clock.nowNs;
  show::StepFlying(1);
  EXPECT_EQ(s.state, show::ShellIdle);
  // The white disc of radius 7 centred at (3, 3), cut at the edges, stood on the screen.
  ASSERT_EQ(display.whitePixelsAtPresent.size(), 1u);
  int onScreen = 0;
  for (int y = -4; y <= 10; ++y)
    for (int x = -4; x <= 10; ++x)
      onScreen += x >= 0 && y >= 0 && (x - 3) * (x - 3) + (y - 3) * (y - 3) <= 49;
  EXPECT_EQ(display.whitePixelsAtPresent[0], onScreen);
  EXPECT_GE(clock.nowNs - before, 10000000);  // the 10 ms delay
  EXPECT_EQ(LitPixels(), 0);
  platform::CloseGraph();
  platform::UseDisplay(nullptr);
}

TEST_F(ShowFields, IdleSlotsBlackOutTheirLastPixelEveryFrame) {
  random.fallback = 1;  // no launches
  platform::PutPixel(0, 0, 14);
  shells[2].x = 30;
  shells[2].y = 40;
  shells[2].prevX = 31;
  shells[2].prevY = 41;
  platform::PutPixel(30, 40, 14);
  platform::PutPixel(31, 41, 14);
  show::StepShow();
  EXPECT_EQ(LitPixels(), 0);
}

}  // namespace
