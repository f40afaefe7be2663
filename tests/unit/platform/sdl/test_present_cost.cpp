// The present's cost model: what it learns from timings, and the choices it makes with it.
#include "platform/sdl/present_cost.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Timings = PresentCost::Timings;

TEST(PresentCost, ARectanglesCostInPixelsFromTheTimings) {
  // A server that spends 2 a rectangle and 0.001 a pixel, after 30 for any update; converting
  // costs 0.001 a pixel too.
  auto update = [](int rects, double side) { return 30 + rects * (2 + 0.001 * side * side); };
  Timings t;
  t.one = update(1, Timings::kSmallSide);
  t.small = update(Timings::kRects, Timings::kSmallSide);
  t.large = update(Timings::kRects, Timings::kLargeSide);
  t.converted = 0.001 * 40000;
  t.convertedPixels = 40000;
  PresentCost cost;
  cost.Calibrate(t);
  EXPECT_NEAR(static_cast<double>(cost.rectPixels), 1000, 2);  // 2 / (0.001 + 0.001)
  EXPECT_EQ(cost.MergeWaste(2), 250);

  // Timings that make no sense (a disturbed machine) leave the cost as it was.
  Timings nonsense = t;
  nonsense.large = nonsense.small / 2;
  cost.Calibrate(nonsense);
  EXPECT_NEAR(static_cast<double>(cost.rectPixels), 1000, 2);

  // Rectangles that cost nothing beside their pixels, all in one request: the least cost.
  Timings oneRequest = t;
  oneRequest.small = oneRequest.one + (Timings::kRects - 1) * 0.001 * 16;
  cost.Calibrate(oneRequest);
  EXPECT_EQ(cost.rectPixels, 16);
  oneRequest.small = oneRequest.one;
  cost.rectPixels = 1000;
  cost.Calibrate(oneRequest);
  EXPECT_EQ(cost.rectPixels, 16);
}

TEST(PresentCost, OneWholeUpdateWhenTheRectanglesCostMore) {
  PresentCost cost;
  cost.rectPixels = 1000;
  const int64_t window = 1280 * 960;
  const struct {
    int rects;
    int64_t pixels;
    int scale;
    bool whole;
  } cases[] = {
      {1, 1, 2, false},
      {50, 5000, 2, false},
      {200, 200000, 2,
       false},  // 200 rects and 800,000 window pixels cost 1,000,000 against 1,229,800
      {200, 270000, 2, true},
      {1, 307200, 2, false},  // one rectangle of the whole screen is the whole update
      {2, 307200, 1, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cost.SendWhole(c.rects, c.pixels, c.scale, c.scale == 2 ? window : 640 * 480),
              c.whole)
        << c.rects << " rectangles, " << c.pixels << " pixels";
  EXPECT_TRUE(PresentCost::MostlyDirty(640 * 240));
  EXPECT_FALSE(PresentCost::MostlyDirty(640 * 240 - 1));
}

}  // namespace
}  // namespace platform
